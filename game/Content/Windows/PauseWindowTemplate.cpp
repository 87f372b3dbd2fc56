#include "game/Content/Windows/PauseWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Content/Windows/SettingSwitchLook.h"
#include "game/GameLogic/ReloadScene.h"
#include "game/Tools/PauseGame.h"
#include "game/UIManagement/GameWindows/PauseWindow.h"

#include <string>

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using UIManagement::GameWindows::PauseWindow;
namespace Metrics = Look::LookMetrics;

constexpr const char* Path = "UIManagement/Windows/PauseWindow";
constexpr Engine::Vector2 CardSize{900.0F, 1100.0F};
constexpr float TogglesTop = 10.0F;
constexpr float ToggleStep = Metrics::RowHeight + Metrics::SmallGap;
constexpr float ContinueTop = TogglesTop + 3.0F * ToggleStep + Metrics::Gap;
constexpr float HowToPlayTop = ContinueTop + Metrics::ButtonHeight + Metrics::Gap;
constexpr float HowToPlaySize = 120.0F;

void Build(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "pauseWindowTitle", CardSize);
    RectTransform& body = *card.body;
    root.AddComponent<Tools::PauseGame>();
    auto& window = root.AddComponent<PauseWindow>();
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, nullptr);
    window.reloader = root.AddComponent<GameLogic::ReloadScene>();

    window.music = SettingSwitchLook::Create(body, "music", "settingsMusic", TogglesTop + 0.0F * ToggleStep);
    window.sound = SettingSwitchLook::Create(body, "sound", "settingsSound", TogglesTop + 1.0F * ToggleStep);
    window.vibration =
        SettingSwitchLook::Create(body, "vibration", "settingsVibration", TogglesTop + 2.0F * ToggleStep);

    RectTransform& continueBand = LevelWindowLook::Band(body, "Continue", ContinueTop, Metrics::ButtonHeight);
    const Look::ButtonParts continueParts = LevelWindowLook::NamedButton(
        continueBand, "continueBtn", Look::ButtonKind::Primary, "buttonContinue", {}, 620.0F);
    window.continueBtn = LevelWindowLook::GameButton(continueParts);

    // No text of the game names the tutorial on a button: a question mark does.
    RectTransform& howToBand = LevelWindowLook::Band(body, "How to play", HowToPlayTop, HowToPlaySize);
    Look::ButtonParts howTo = Look::ButtonBuilder::Create(howToBand, Look::ButtonKind::Secondary, "?");
    howTo.rect->GetGameObject().SetName("howToPlay");
    howTo.rect->SetSizeDelta({HowToPlaySize, HowToPlaySize});
    window.howToPlay = LevelWindowLook::GameButton(howTo);

    const LevelWindowLook::FailButtons buttons =
        LevelWindowLook::RestartAndHome(body, Look::ButtonKind::Secondary);
    window.restartBtn = LevelWindowLook::GameButton(buttons.restart);
    window.homeBtn = LevelWindowLook::GameButton(buttons.home);
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterPauseWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<PauseWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows

/*
 * Builds the pause window and registers it as a template under Path. Build puts the switches, the
 * continue button and the question mark into a stack of rows, while restart and home go straight
 * into the card's body beneath that stack. The component on the root receives every control and
 * the scene reloader, and the card is fitted to its rows at the very end.
 */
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
// The card's height follows its rows (CardFit): only its width is fixed.
constexpr Engine::Vector2 CardSize{900.0F, 1100.0F};
constexpr float HowToPlaySize = 120.0F;

void Build(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "pauseWindowTitle", CardSize);
    RectTransform& body = *card.body;
    // The last argument keeps room under the stack for restart and home, which are not rows: one
    // button's height and two gaps.
    RectTransform& rows =
        LevelWindowLook::StackedRows(card, Metrics::SmallGap, 2.0F * Metrics::Gap + Metrics::ButtonHeight);
    root.AddComponent<Tools::PauseGame>();
    auto& window = root.AddComponent<PauseWindow>();
    // The back key is allowed, but no close button is passed: on the card itself, continue is the
    // way back to the game.
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, nullptr);
    // The window keeps a reference to the reloader, which lives on the same root object.
    window.reloader = root.AddComponent<GameLogic::ReloadScene>();

    window.music = SettingSwitchLook::Create(rows, "music", "settingsMusic");
    window.sound = SettingSwitchLook::Create(rows, "sound", "settingsSound");
    window.vibration = SettingSwitchLook::CreateVibration(rows);
    LevelWindowLook::Spacer(rows, Metrics::Gap);

    // The top offset is 0 because the stack places its bands one after another.
    RectTransform& continueBand = LevelWindowLook::Band(rows, "Continue", 0.0F, Metrics::ButtonHeight);
    const Look::ButtonParts continueParts = LevelWindowLook::NamedButton(
        continueBand, "continueBtn", Look::ButtonKind::Primary, "buttonContinue", {}, 620.0F);
    window.continueBtn = LevelWindowLook::GameButton(continueParts);

    // No text of the game names the tutorial on a button: a question mark does.
    RectTransform& howToBand = LevelWindowLook::Band(rows, "How to play", 0.0F, HowToPlaySize);
    Look::ButtonParts howTo = Look::ButtonBuilder::Create(howToBand, Look::ButtonKind::Secondary, "?");
    howTo.rect->GetGameObject().SetName("howToPlay");
    // Equal sides make the button a square that fills the height of its band.
    howTo.rect->SetSizeDelta({HowToPlaySize, HowToPlaySize});
    window.howToPlay = LevelWindowLook::GameButton(howTo);

    // Both buttons use the secondary look, which leaves continue as the only primary button on the
    // card.
    const LevelWindowLook::FailButtons buttons =
        LevelWindowLook::RestartAndHome(body, Look::ButtonKind::Secondary);
    window.restartBtn = LevelWindowLook::GameButton(buttons.restart);
    window.homeBtn = LevelWindowLook::GameButton(buttons.home);
    // Has to stay after the last row is added, since the card's height is taken from the rows.
    LevelWindowLook::FitToRows(card);
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterPauseWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<PauseWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows

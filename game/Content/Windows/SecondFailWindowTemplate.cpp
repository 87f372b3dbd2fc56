/*
 * Builds the window for a failed level that offers only restart and home, and registers it as a
 * template under Path. The builder adds the window component and a scene reloader to the same
 * root, then places a heart above the two buttons and gives those to the window.
 */
#include "game/Content/Windows/SecondFailWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/GameLogic/ReloadScene.h"
#include "game/UIManagement/GameWindows/SecondFailWindow.h"

namespace Content::Windows {

namespace {

using UIManagement::GameWindows::SecondFailWindow;

constexpr const char* Path = "UIManagement/Windows/SecondFailWindow";
// Both numbers count here: the card has no stacked rows and is not fitted to its content.
constexpr Engine::Vector2 CardSize{900.0F, 600.0F};
constexpr float EmblemSize = 230.0F;

void BuildSecondFailWindow(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "failedWindowTitle", CardSize);
    Engine::RectTransform& body = *card.body;
    auto& window = root.AddComponent<SecondFailWindow>();
    // Neither the back key nor a close button is allowed, so the player has to choose one of the
    // two buttons.
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, false, nullptr);
    // The restart goes through the reloader on the window's own object.
    root.AddComponent<GameLogic::ReloadScene>();

    LevelWindowLook::Emblem(body, 10.0F, EmblemSize, Look::LookSprites::Heart);
    // Restart takes the primary look here, as no other button competes with it.
    const LevelWindowLook::FailButtons buttons =
        LevelWindowLook::RestartAndHome(body, Look::ButtonKind::Primary);
    window.restartBtn = buttons.restart.button;
    window.homeBtn = buttons.home.button;
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterSecondFailWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, BuildSecondFailWindow);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<SecondFailWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows

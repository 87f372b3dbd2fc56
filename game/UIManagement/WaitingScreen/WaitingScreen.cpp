/*
 * Runs one waiting overlay from waking to destruction. Construct starts up to two independent
 * delays: one ends in the auto-close action, the other reveals the button whose click runs the
 * player's action. Both paths run their action first and then go through Close, and OnDestroy
 * tells the owner through Destroyed.
 */
#include "game/UIManagement/WaitingScreen/WaitingScreen.h"

#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"

namespace UIManagement::WaitingScreen {

void WaitingScreen::SetCloseButton(Engine::Button* closeButton) {
    _closeButton = closeButton;
}

void WaitingScreen::Awake() {
    // Hidden until its delay has passed. A template may have no button, so the reference is tested
    // at each use.
    if (_closeButton) {
        _closeButton->GetGameObject().SetActive(false);
    }
}

void WaitingScreen::Construct(const WaitingScreenConfiguration& configuration) {
    if (configuration.WithCloseButton()) {
        StartCoroutine(
            ShowCloseButtonAfter(configuration.CloseButtonShowingDelay(), configuration.OnUserClosed()));
    }
    // Started with or without a button: auto-close after 10 and a button after 3 leave the player
    // 7 seconds to press it.
    StartCoroutine(AutoCloseAfter(configuration.AutoCloseDelay(), configuration.OnAutoClose()));
}

Engine::Task<> WaitingScreen::ShowCloseButtonAfter(float delay, std::function<void()> onUserClosed) {
    co_await Engine::Delay(delay);
    if (!_closeButton) {
        co_return;
    }
    _closeButton->GetGameObject().SetActive(true);
    _closeClick = _closeButton->onClick.Subscribe([this, onUserClosed] { CloseByPlayer(onUserClosed); });
}

Engine::Task<> WaitingScreen::AutoCloseAfter(float delay, std::function<void()> onAutoClose) {
    co_await Engine::Delay(delay);
    if (onAutoClose) {
        onAutoClose();
    }
    Close();
}

void WaitingScreen::CloseByPlayer(const std::function<void()>& onUserClosed) {
    // A copy: closing drops the subscription that holds the original.
    const std::function<void()> action = onUserClosed;
    if (action) {
        action();
    }
    Close();
}

void WaitingScreen::Close() {
    StopAllCoroutines();
    // The screen lasts until the end of the frame: a click meanwhile must not run the player's action.
    _closeClick.Reset();
    Engine::Destroy(GetGameObject());
}

void WaitingScreen::OnDestroy() {
    Destroyed.Raise();
    _closeClick.Reset();
}

} // namespace UIManagement::WaitingScreen

/*
 * Turns a press of the back key into the topmost window's own back action, at most once per frame.
 * Update asks the windows service afresh on each press, so no window is remembered here. Construct
 * must have supplied both services before the first press, as they are used without a check.
 */
#include "game/UIManagement/UIWindows/Windows/EscapeButtonListener.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "game/UIManagement/WaitingScreen/IWaitingScreenService.h"

namespace UIManagement::UIWindows::Windows {

void EscapeButtonListener::Construct(
    Services::ServicePtr<IWindowsService> windowsService,
    Services::ServicePtr<WaitingScreen::IWaitingScreenService> waitingScreenService) {
    _windowsService = windowsService;
    _waitingScreenService = waitingScreenService;
}

void EscapeButtonListener::Awake() {
    Engine::DontDestroyOnLoad(GetGameObject());
}

void EscapeButtonListener::Update() {
    // Through the window's back action, which closes it unless the window has more to do first.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape) && !PressTaken() && CanCloseWindow()) {
        // Taken first, so the press counts as used whatever the back action then does.
        TakePress();
        _windowsService->TopmostWindow()->BackClick();
    }
}

bool EscapeButtonListener::PressTaken() const {
    // A press taken in frame 120 counts as taken for the rest of frame 120 and no longer in 121.
    return _pressTakenInFrame == Engine::Time::FrameCount();
}

void EscapeButtonListener::TakePress() {
    _pressTakenInFrame = Engine::Time::FrameCount();
}

bool EscapeButtonListener::CanCloseWindow() const {
    if (_waitingScreenService->IsOpen()) {
        return false;
    }
    return TopmostWindowIsClosable();
}

bool EscapeButtonListener::TopmostWindowIsClosable() const {
    const Engine::Ref<BaseWindow> topmost = _windowsService->TopmostWindow();
    return topmost && topmost->ClosableFromUser();
}

} // namespace UIManagement::UIWindows::Windows

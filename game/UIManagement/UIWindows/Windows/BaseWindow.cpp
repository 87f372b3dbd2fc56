/*
 * Runs a window's life from set-up to destruction. SetUp must come before Awake, which subscribes
 * the close button from its values, and before Construct, which builds the animation from the
 * chosen id. Subclasses then open the window through PlayOpening, and Close plays the closing
 * animation before FinishClose destroys the object. A back click goes through the windows service,
 * which keeps the stack of open windows.
 */
#include "game/UIManagement/UIWindows/Windows/BaseWindow.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/UIManagement/UIWindows/Animations/IOpenCloseAnimationsFactory.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace UIManagement::UIWindows::Windows {

void BaseWindow::SetUp(Animations::AnimationId animationId, bool closableFromUser,
                       Engine::Button* closeButton) {
    _animationId = animationId;
    _closableFromUser = closableFromUser;
    _closeButton = closeButton;
}

void BaseWindow::Awake() {
    if (_closableFromUser && _closeButton) {
        _backClick = _closeButton->onClick.Subscribe([this] { OnBackClick(); });
        _clickSound = _closeButton->onClick.Subscribe([this] { PlayClickSound(); });
    }
}

void BaseWindow::OnDestroy() {
    // Both handlers capture this, so the subscriptions must end with the window.
    _backClick.Reset();
    _clickSound.Reset();
}

void BaseWindow::PlayClickSound() const {
    using Services::AudioService::IAudioService;
    if (const auto audio = Services::AllServices::Container().Single<IAudioService>()) {
        audio->Play(Services::AudioService::SoundName::ButtonClick);
    }
}

void BaseWindow::SetActiveClosable(bool value) {
    _closableFromUser = value;
    if (_closeButton) {
        _closeButton->GetGameObject().SetActive(value);
    }
}

void BaseWindow::Construct(Services::ServicePtr<IWindowsService> windowsService,
                           const Animations::IOpenCloseAnimationsFactory& animationsFactory,
                           Infrastructure::SceneLoader& sceneLoader,
                           States::GameStateMachine& gameStateMachine, Services::AllServices& allServices) {
    _windowsService = windowsService;
    _animationsFactory = &animationsFactory;
    _sceneLoader = &sceneLoader;
    _stateMachine = &gameStateMachine;
    _services = &allServices;
    _animation = animationsFactory.Create(GetTransform(), _animationId);
    // Last, so that an override finds the services and the animation already in place.
    OnConstruct();
}

void BaseWindow::OnBackClick() {
    // The service closes whatever is on top of its stack, together with the darken of that layer.
    _windowsService->CloseTopmostWindow({});
}

void BaseWindow::PlayOpening(std::function<void()> onComplete) {
    if (_animation) {
        _animation->AnimateOpen(std::move(onComplete));
    } else if (onComplete) {
        // Without an animation the completion runs before PlayOpening returns, so callers cannot
        // count on a delay.
        onComplete();
    }
}

void BaseWindow::Close(std::function<void()> onCloseComplete) {
    if (!_animation) {
        FinishClose(onCloseComplete);
        return;
    }
    // The closing tweens die with the window, so this runs only while it exists.
    _animation->AnimateClose(
        [this, onCloseComplete = std::move(onCloseComplete)] { FinishClose(onCloseComplete); });
}

void BaseWindow::FinishClose(const std::function<void()>& onCloseComplete) {
    // OnClosed comes before Destroy so that a subclass still has its object; the callback comes
    // last, as the service may use it to create the next window.
    OnClosed();
    Engine::Destroy(GetGameObject());
    if (onCloseComplete) {
        onCloseComplete();
    }
}

} // namespace UIManagement::UIWindows::Windows

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/Animations/AnimationId.h"
#include "game/UIManagement/UIWindows/Animations/IOpenCloseAnimation.h"

#include <functional>
#include <memory>

namespace Engine {
class Button;
}
namespace Services {
class AllServices;
}
namespace Infrastructure {
class SceneLoader;
}
namespace States {
class GameStateMachine;
}
namespace UIManagement::UIWindows {
class IWindowsService;
}
namespace UIManagement::UIWindows::Animations {
class IOpenCloseAnimationsFactory;
}

namespace UIManagement::UIWindows::Windows {

// The root component of every window: made from its template by the window factory, wired by Construct,
// opened once (by Window or PayloadWindow), closed once, and destroyed after its closing animation. A window
// is never reopened; each opening makes a new one from the template.
class BaseWindow : public Engine::Component {
public:
    // The template's choices, made before the window wakes.
    void SetUp(Animations::AnimationId animationId, bool closableFromUser, Engine::Button* closeButton);

    // Whether the player may close the window (close button, back key).
    [[nodiscard]] virtual bool ClosableFromUser() const { return _closableFromUser; }
    // The back key: the window's own back action, as its close button runs it.
    void BackClick() { OnBackClick(); }

    // The animation object; null when the template chose None.
    [[nodiscard]] const Animations::IOpenCloseAnimation* Animation() const { return _animation.get(); }
    [[nodiscard]] Engine::Button* CloseButton() const { return _closeButton.Get(); }

    // Sets whether the player may close the window, and shows or hides its close button to match.
    void SetActiveClosable(bool value);

    // The factory hands every window the shared services; subclasses fetch theirs from the registry.
    void Construct(Services::ServicePtr<IWindowsService> windowsService,
                   const Animations::IOpenCloseAnimationsFactory& animationsFactory,
                   Infrastructure::SceneLoader& sceneLoader, States::GameStateMachine& gameStateMachine,
                   Services::AllServices& allServices);

    // Plays the closing animation, then OnClosed, destroys the window and runs onCloseComplete (may be
    // empty).
    void Close(std::function<void()> onCloseComplete);

protected:
    // The close button and the back key: by default the topmost window closes.
    virtual void OnBackClick();
    // The end of Construct.
    virtual void OnConstruct() {}
    // The closing animation has ended; the window is destroyed next.
    virtual void OnClosed() {}

    // Plays the opening animation and runs onComplete at its end; at once when the window has none.
    void PlayOpening(std::function<void()> onComplete);

    void Awake() override;
    void OnDestroy() override;

    // Shared services, set by Construct; they outlive every window.
    Infrastructure::SceneLoader* _sceneLoader = nullptr;
    States::GameStateMachine* _stateMachine = nullptr;
    Services::AllServices* _services = nullptr;
    Services::ServicePtr<IWindowsService> _windowsService;

private:
    void FinishClose(const std::function<void()>& onCloseComplete);
    void PlayClickSound() const;

    Animations::AnimationId _animationId = Animations::AnimationId::FadeAndScale;
    bool _closableFromUser = true;
    Engine::Ref<Engine::Button> _closeButton;
    std::unique_ptr<Animations::IOpenCloseAnimation> _animation;
    const Animations::IOpenCloseAnimationsFactory* _animationsFactory = nullptr;
    Engine::Subscription _backClick;
    Engine::Subscription _clickSound;
};

} // namespace UIManagement::UIWindows::Windows

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/UIManagement/WaitingScreen/WaitingScreenConfiguration.h"

#include <functional>

namespace Engine {
class Button;
}

namespace UIManagement::WaitingScreen {

// The full-screen waiting overlay, on the root of its template. It closes itself after a while of game time
// and may offer the player a close button after a delay; either way it is destroyed, and Destroyed is raised.
class WaitingScreen : public Engine::Component {
public:
    // Set by the template before the screen wakes.
    void SetCloseButton(Engine::Button* closeButton);

    // Starts the two timed steps the configuration asks for.
    void Construct(const WaitingScreenConfiguration& configuration);
    // Stops both timed steps and destroys the screen; neither action runs.
    void Close();

    Engine::Event<> Destroyed;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Task<> ShowCloseButtonAfter(float delay, std::function<void()> onUserClosed);
    Engine::Task<> AutoCloseAfter(float delay, std::function<void()> onAutoClose);
    void CloseByPlayer(const std::function<void()>& onUserClosed);

    Engine::Ref<Engine::Button> _closeButton;
    Engine::Subscription _closeClick;
};

} // namespace UIManagement::WaitingScreen

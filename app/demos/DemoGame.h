#pragma once

#include <functional>
#include <memory>

namespace Engine {
class Transform;
}
namespace Infrastructure {
class Game;
}

namespace Demos {

// The game's services for a demo of some of them, with no state entered: every service registered as at
// start-up, the scene's UI root, the demo's own UI under it (buildMenu), the windows root above that, and the
// window, waiting-screen and audio services initialised. Other services are the demo's to initialise.
class DemoGame {
public:
    explicit DemoGame(const std::function<void(Engine::Transform& uiRoot)>& buildMenu);
    ~DemoGame();
    DemoGame(const DemoGame&) = delete;
    DemoGame& operator=(const DemoGame&) = delete;

private:
    std::unique_ptr<Infrastructure::Game> _game;
};

} // namespace Demos

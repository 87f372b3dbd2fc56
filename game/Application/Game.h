#pragma once

#include <memory>

namespace States {
class GameStateMachine;
}

namespace Infrastructure {

class ICoroutineRunner;
class SceneLoader;

// The root of the running game: owns the scene loader and the state machine for the whole process.
class Game {
public:
    explicit Game(ICoroutineRunner& runner);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    [[nodiscard]] States::GameStateMachine& StateMachine() const { return *_stateMachine; }
    [[nodiscard]] SceneLoader& Loader() const { return *_sceneLoader; }

private:
    std::unique_ptr<SceneLoader> _sceneLoader;
    std::unique_ptr<States::GameStateMachine> _stateMachine;
};

} // namespace Infrastructure

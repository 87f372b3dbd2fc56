#pragma once

#include "game/States/IExitableState.h"

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

namespace Services {
class AllServices;
}
namespace Infrastructure {
class ICoroutineRunner;
class SceneLoader;
} // namespace Infrastructure

namespace States {

// The game's five states and the one that is active. Leaving a state always runs its Exit() before the next
// state's Enter, also when the same state is entered again.
class GameStateMachine {
public:
    GameStateMachine(Infrastructure::SceneLoader& sceneLoader, Services::AllServices& services,
                     Infrastructure::ICoroutineRunner& runner);
    ~GameStateMachine();
    GameStateMachine(const GameStateMachine&) = delete;
    GameStateMachine& operator=(const GameStateMachine&) = delete;

    template <class TState>
    void Enter() {
        ChangeState<TState>()->Enter();
    }

    template <class TState, class TPayload>
    void Enter(TPayload payload) {
        ChangeState<TState>()->Enter(std::move(payload));
    }

    [[nodiscard]] IExitableState* ActiveState() const { return _activeState; }

private:
    template <class TState>
    TState* ChangeState() {
        if (_activeState) {
            _activeState->Exit();
        }
        TState* state = GetState<TState>();
        _activeState = state;
        return state;
    }

    // A type that is not one of the states is a lookup error.
    template <class TState>
    TState* GetState() const {
        return dynamic_cast<TState*>(_states.at(std::type_index(typeid(TState))).get());
    }

    template <class TState>
    void Add(std::unique_ptr<TState> state) {
        _states.emplace(std::type_index(typeid(TState)), std::move(state));
    }

    std::map<std::type_index, std::unique_ptr<IExitableState>> _states;
    IExitableState* _activeState = nullptr;
};

} // namespace States

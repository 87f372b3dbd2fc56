#pragma once

#include <cassert>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace UIManagement::GameWindows::DailyReward {

// A set of states, one object per state type, of which one at a time is active. TState has Enter and Exit.
template <class TState>
class StateMachine {
public:
    virtual ~StateMachine() = default;

    // Exits the active state, if any, and enters the state of type T (again, when it is the active one).
    template <class T>
    void Enter() {
        const auto found = _states.find(std::type_index(typeid(T)));
        assert(found != _states.end() && "a state the machine was not built with");
        if (_activeState) {
            _activeState->Exit();
        }
        _activeState = found->second.get();
        _activeState->Enter();
    }

    [[nodiscard]] TState* ActiveState() const { return _activeState; }

protected:
    template <class T>
    void AddState(std::unique_ptr<T> state) {
        _states[std::type_index(typeid(T))] = std::move(state);
    }

private:
    std::unordered_map<std::type_index, std::unique_ptr<TState>> _states;
    TState* _activeState = nullptr;
};

} // namespace UIManagement::GameWindows::DailyReward

#pragma once

#include <utility>

namespace Engine {

// Runs an action when the scope ends, however it ends (normally or by an exception): for state that must
// be put back whatever a callback in between does.
template <class F>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(F action) : _action(std::move(action)) {}
    ~ScopeGuard() { _action(); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    F _action;
};

} // namespace Engine

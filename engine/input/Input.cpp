#include "engine/input/Input.h"

#include <cassert>

namespace Engine {

namespace {
InputState* currentInput = nullptr;
}

InputState& InputState::Current() {
    assert(currentInput && "no App is running");
    return *currentInput;
}

void InputState::SetCurrent(InputState* state) {
    currentInput = state;
}

void InputState::BeginFrame() {
    _down.clear();
    _up.clear();
}

void InputState::PressKey(KeyCode key) {
    if (_held.insert(key).second) {
        _down.insert(key);
    }
}

void InputState::ReleaseKey(KeyCode key) {
    if (_held.erase(key) > 0) {
        _up.insert(key);
    }
}

} // namespace Engine

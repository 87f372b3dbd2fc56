/*
 * Turns press and release events into held state plus edges that mark a change. BeginFrame has to
 * run before a frame's events are fed in: it wipes the edges and the scroll, but leaves held keys,
 * held buttons and touches as they were.
 */
#include "engine/input/Input.h"

#include <algorithm>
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
    _buttonsDown.fill(false);
    _buttonsUp.fill(false);
    _mouseScrollDelta = Vector2(0.0F);
}

void InputState::PressKey(KeyCode key) {
    // A repeated press of a held key inserts nothing, so it raises no second down edge.
    if (_held.insert(key).second) {
        _down.insert(key);
    }
}

void InputState::ReleaseKey(KeyCode key) {
    if (_held.erase(key) > 0) {
        _up.insert(key);
    }
}

void InputState::PressButton(int button) {
    if (Valid(button) && !_buttonsHeld[button]) {
        _buttonsHeld[button] = true;
        _buttonsDown[button] = true;
    }
}

void InputState::ReleaseButton(int button) {
    if (Valid(button) && _buttonsHeld[button]) {
        _buttonsHeld[button] = false;
        _buttonsUp[button] = true;
    }
}

bool InputState::AnyKey() const {
    return !_held.empty() ||
           std::any_of(_buttonsHeld.begin(), _buttonsHeld.end(), [](bool b) { return b; }) ||
           !_touches.empty();
}

int InputState::TouchCount() const {
    const int count = static_cast<int>(_touches.size());
    // With multi-touch off, three fingers count as 1 and none still as 0.
    return _multiTouchEnabled ? count : std::min(count, 1);
}

} // namespace Engine

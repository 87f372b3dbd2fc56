#pragma once

#include "engine/core/Math.h"

#include <set>

namespace Engine {

enum class KeyCode { Escape, Space, Return, Backspace, Tab };

// What the player pressed and pointed at, as of this frame. Filled from the platform's events at the start
// of each frame; "down" and "up" hold for the one frame in which the change happened.
class InputState {
public:
    static InputState& Current();
    static void SetCurrent(InputState* state);

    void BeginFrame();
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);

    [[nodiscard]] bool GetKey(KeyCode key) const { return _held.contains(key); }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return _down.contains(key); }
    [[nodiscard]] bool GetKeyUp(KeyCode key) const { return _up.contains(key); }
    [[nodiscard]] bool AnyKey() const { return !_held.empty(); }

    [[nodiscard]] bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

private:
    std::set<KeyCode> _held;
    std::set<KeyCode> _down;
    std::set<KeyCode> _up;
    bool _multiTouchEnabled = true;
};

// The game's spelling of input.
class Input {
public:
    static bool GetKey(KeyCode key) { return InputState::Current().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return InputState::Current().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return InputState::Current().GetKeyUp(key); }
    static bool AnyKey() { return InputState::Current().AnyKey(); }
    static bool MultiTouchEnabled() { return InputState::Current().MultiTouchEnabled(); }
    static void SetMultiTouchEnabled(bool enabled) { InputState::Current().SetMultiTouchEnabled(enabled); }
};

} // namespace Engine

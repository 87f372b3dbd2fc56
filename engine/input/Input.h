#pragma once

#include "engine/core/Math.h"

#include <array>
#include <set>
#include <vector>

namespace Engine {

enum class KeyCode { Escape, Space, Return, Backspace, Tab, S };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0F}; // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// What the player pressed and pointed at, as of this frame. Filled from the platform's events at the start
// of each frame; "down" and "up" hold for the one frame in which the change happened. The primary pointer
// is the mouse, or the first finger on a touch screen (which also reports as mouse button 0).
class InputState {
public:
    static constexpr int MouseButtons = 3;

    static InputState& Current();
    static void SetCurrent(InputState* state);

    void BeginFrame();
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void MovePointer(Vector2 position) { _mousePosition = position; }
    void PressButton(int button);
    void ReleaseButton(int button);
    void SetTouches(std::vector<Touch> touches) { _touches = std::move(touches); }
    void SetAcceleration(Vector3 acceleration) { _acceleration = acceleration; }
    void Scroll(Vector2 notches) { _mouseScrollDelta += notches; }

    [[nodiscard]] bool GetKey(KeyCode key) const { return _held.contains(key); }
    [[nodiscard]] bool GetKeyDown(KeyCode key) const { return _down.contains(key); }
    [[nodiscard]] bool GetKeyUp(KeyCode key) const { return _up.contains(key); }
    // Any key, mouse button or finger held.
    [[nodiscard]] bool AnyKey() const;

    [[nodiscard]] Vector2 MousePosition() const { return _mousePosition; }
    [[nodiscard]] bool GetMouseButton(int button) const { return Valid(button) && _buttonsHeld[button]; }
    [[nodiscard]] bool GetMouseButtonDown(int button) const { return Valid(button) && _buttonsDown[button]; }
    [[nodiscard]] bool GetMouseButtonUp(int button) const { return Valid(button) && _buttonsUp[button]; }
    // Wheel notches turned this frame; positive y is up.
    [[nodiscard]] Vector2 MouseScrollDelta() const { return _mouseScrollDelta; }

    // With multi-touch off only the first finger is reported.
    [[nodiscard]] int TouchCount() const;
    [[nodiscard]] const Touch& GetTouch(int index) const {
        return _touches.at(static_cast<std::size_t>(index));
    }
    // Gravity and shakes in units of g, as a phone's accelerometer reports them; zero where there is none.
    [[nodiscard]] Vector3 Acceleration() const { return _acceleration; }

    [[nodiscard]] bool MultiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

private:
    static bool Valid(int button) { return button >= 0 && button < MouseButtons; }

    std::set<KeyCode> _held;
    std::set<KeyCode> _down;
    std::set<KeyCode> _up;
    Vector2 _mousePosition{0.0F};
    std::array<bool, MouseButtons> _buttonsHeld{};
    std::array<bool, MouseButtons> _buttonsDown{};
    std::array<bool, MouseButtons> _buttonsUp{};
    std::vector<Touch> _touches;
    Vector3 _acceleration{0.0F};
    Vector2 _mouseScrollDelta{0.0F};
    bool _multiTouchEnabled = true;
};

// The game's spelling of input.
class Input {
public:
    static bool GetKey(KeyCode key) { return InputState::Current().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return InputState::Current().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return InputState::Current().GetKeyUp(key); }
    static bool AnyKey() { return InputState::Current().AnyKey(); }
    static Vector2 MousePosition() { return InputState::Current().MousePosition(); }
    static bool GetMouseButton(int button) { return InputState::Current().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return InputState::Current().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return InputState::Current().GetMouseButtonUp(button); }
    static Vector2 MouseScrollDelta() { return InputState::Current().MouseScrollDelta(); }
    static int TouchCount() { return InputState::Current().TouchCount(); }
    static const Touch& GetTouch(int index) { return InputState::Current().GetTouch(index); }
    static Vector3 Acceleration() { return InputState::Current().Acceleration(); }
    static bool MultiTouchEnabled() { return InputState::Current().MultiTouchEnabled(); }
    static void SetMultiTouchEnabled(bool enabled) { InputState::Current().SetMultiTouchEnabled(enabled); }
};

} // namespace Engine

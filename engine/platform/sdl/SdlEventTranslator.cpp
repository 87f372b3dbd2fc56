#include "engine/platform/sdl/SdlEventTranslator.h"

#include <algorithm>

namespace Engine {

namespace {

std::optional<KeyCode> KeyOf(const SDL_Keysym& key) {
    // The shake stand-in is a place on the keyboard, whatever letter the layout prints there.
    if (key.scancode == SDL_SCANCODE_S) {
        return KeyCode::S;
    }
    switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // the back key of a phone
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    default:
        return std::nullopt;
    }
}

// SDL's buttons as the engine numbers them: 0 left, 1 right, 2 middle.
std::optional<int> ButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return std::nullopt;
    }
}

// SDL reports the reaction to gravity in m/s² (a phone held upright reads +9.8 on y); the game reads g with
// the opposite sign (upright: -1 on y, lying face up: -1 on z), as phone games are used to.
Vector3 AccelerationInG(const float* data) {
    return Vector3(data[0], data[1], data[2]) * (-1.0F / SDL_STANDARD_GRAVITY);
}

} // namespace

void SdlEventTranslator::BeginFrame() {
    std::erase_if(_fingers, [](const Finger& finger) {
        return finger.touch.phase == TouchPhase::Ended || finger.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& finger : _fingers) {
        finger.touch.phase = TouchPhase::Stationary;
    }
}

void SdlEventTranslator::Translate(const SDL_Event& event, PlatformEvents& events) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        events.quitRequested = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        events.focusChanges.push_back(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        events.focusChanges.push_back(true);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window, events);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key, events);
        break;
    case SDL_MOUSEMOTION:
        // SDL also reports the first finger as a mouse; the finger itself is handled below, once.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            events.pointerPosition =
                WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            if (const auto button = ButtonOf(event.button.button)) {
                events.pointerPosition =
                    WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                events.buttons.push_back({*button, event.type == SDL_MOUSEBUTTONDOWN});
            }
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // Natural-scrolling settings flip the wheel's sign; notches then still mean "content up".
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
            events.scroll +=
                sign * Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Touches that SDL makes up from the mouse are the mouse, already reported.
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
            TranslateFinger(event.tfinger, event.type, events);
        }
        break;
    case SDL_SENSORUPDATE:
        if (_accelerometerSensor && event.sensor.which == *_accelerometerSensor) {
            SetAccelerometerReading(event.sensor.data);
        }
        break;
    case SDL_CONTROLLERSENSORUPDATE:
        if (event.csensor.sensor == SDL_SENSOR_ACCEL) {
            SetAccelerometerReading(event.csensor.data);
        }
        break;
    default:
        break;
    }
}

void SdlEventTranslator::SetAccelerometerReading(const float* data) {
    _restingAcceleration = AccelerationInG(data);
}

void SdlEventTranslator::EndFrame(PlatformEvents& events) {
    // Touches are reported while fingers are down, and once more when the last one has gone.
    if (!_fingers.empty() || _reportedTouches) {
        std::vector<Touch> touches;
        touches.reserve(_fingers.size());
        for (const Finger& finger : _fingers) {
            touches.push_back(finger.touch);
        }
        std::sort(touches.begin(), touches.end(),
                  [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
        events.touches = std::move(touches);
        _reportedTouches = !_fingers.empty();
    }
    events.acceleration = _shake.Next(_restingAcceleration);
}

Vector2 SdlEventTranslator::WindowToScreen(float x, float y) const {
    const float scaleX =
        static_cast<float>(_geometry.drawableWidth) / static_cast<float>(_geometry.windowWidth);
    const float scaleY =
        static_cast<float>(_geometry.drawableHeight) / static_cast<float>(_geometry.windowHeight);
    return {x * scaleX, static_cast<float>(_geometry.drawableHeight) - y * scaleY};
}

Vector2 SdlEventTranslator::ScreenToWindow(Vector2 screen) const {
    const float scaleX =
        static_cast<float>(_geometry.windowWidth) / static_cast<float>(_geometry.drawableWidth);
    const float scaleY =
        static_cast<float>(_geometry.windowHeight) / static_cast<float>(_geometry.drawableHeight);
    return {screen.x * scaleX, (static_cast<float>(_geometry.drawableHeight) - screen.y) * scaleY};
}

void SdlEventTranslator::TranslateKey(const SDL_KeyboardEvent& key, PlatformEvents& events) {
    if (key.repeat != 0) {
        return; // a held key is one press
    }
    const auto code = KeyOf(key.keysym);
    if (!code) {
        return;
    }
    const bool pressed = key.type == SDL_KEYDOWN;
    events.keys.push_back({*code, pressed});
    if (pressed && *code == KeyCode::S) {
        _shake.Trigger();
    }
}

void SdlEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& window, PlatformEvents& events) const {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
#ifdef __EMSCRIPTEN__
    case SDL_WINDOWEVENT_SHOWN:
#endif
        events.focusChanges.push_back(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: // a minimised game is as good as in the background
#ifdef __EMSCRIPTEN__
    case SDL_WINDOWEVENT_HIDDEN: // a page the browser no longer shows: another tab, a phone's home screen
#endif
        events.focusChanges.push_back(false);
        break;
    default:
        break;
    }
}

void SdlEventTranslator::TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type,
                                         PlatformEvents& events) {
    const Vector2 position = NormalisedToScreen(finger.x, finger.y);
    Finger* tracked = FindFinger(finger.touchId, finger.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (tracked) {
            return;
        }
        const int id = FreeFingerId();
        _fingers.push_back({finger.touchId, finger.fingerId, Touch{id, position, TouchPhase::Began}});
        if (!_primaryFingerId) {
            _primaryFingerId = id;
            events.pointerPosition = position;
            events.buttons.push_back({0, true});
        }
        return;
    }
    if (!tracked) {
        return; // a finger that went down before the window saw it
    }
    tracked->touch.position = position;
    const bool primary = _primaryFingerId == tracked->touch.fingerId;
    if (type == SDL_FINGERMOTION) {
        if (tracked->touch.phase != TouchPhase::Began) {
            tracked->touch.phase = TouchPhase::Moved;
        }
        if (primary) {
            events.pointerPosition = position;
        }
        return;
    }
    tracked->touch.phase = TouchPhase::Ended;
    if (primary) {
        events.pointerPosition = position;
        events.buttons.push_back({0, false});
        _primaryFingerId.reset();
    }
}

Vector2 SdlEventTranslator::NormalisedToScreen(float x, float y) const {
    // Finger positions are fractions of the window, y down.
    return {x * static_cast<float>(_geometry.drawableWidth),
            (1.0F - y) * static_cast<float>(_geometry.drawableHeight)};
}

int SdlEventTranslator::FreeFingerId() const {
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(),
                       [id](const Finger& finger) { return finger.touch.fingerId == id; })) {
        ++id;
    }
    return id;
}

SdlEventTranslator::Finger* SdlEventTranslator::FindFinger(SDL_TouchID device, SDL_FingerID finger) {
    const auto found = std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& tracked) {
        // A finger lifted in this frame is gone, even if it comes down again at once.
        return tracked.device == device && tracked.finger == finger &&
               tracked.touch.phase != TouchPhase::Ended;
    });
    return found == _fingers.end() ? nullptr : &*found;
}

} // namespace Engine

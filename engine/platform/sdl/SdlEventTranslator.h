#pragma once

#include "engine/platform/IPlatform.h"
#include "engine/platform/sdl/ShakeStandIn.h"

#include <SDL.h>
#include <optional>
#include <vector>

namespace Engine {

// Turns SDL's events into the engine's platform events: keys, the primary pointer (the mouse, or the first
// finger on a touch screen), touches, focus, quit and acceleration. Positions come out in drawable pixels
// with the origin bottom-left, however the window is scaled (high-DPI screens). It calls no SDL function, so
// it works on events made by hand.
class SdlEventTranslator {
public:
    // The window's size in SDL's window coordinates and its drawable size in pixels.
    struct Geometry {
        int windowWidth = 1;
        int windowHeight = 1;
        int drawableWidth = 1;
        int drawableHeight = 1;
    };

    void SetGeometry(const Geometry& geometry) { _geometry = geometry; }
    [[nodiscard]] const Geometry& GetGeometry() const { return _geometry; }
    // Only readings of this sensor count as the accelerometer (none: sensor readings are ignored).
    void SetAccelerometerSensor(std::optional<SDL_SensorID> sensor) { _accelerometerSensor = sensor; }
    // A reading of the accelerometer, in m/s² on the device's axes as SDL's sensors give it (x, y, z); also
    // for readings that come from elsewhere (the browser's device-motion events).
    void SetAccelerometerReading(const float* data);

    // A frame's events are translated between BeginFrame and EndFrame.
    void BeginFrame();
    void Translate(const SDL_Event& event, PlatformEvents& events);
    void EndFrame(PlatformEvents& events);

    // A window point (SDL's coordinates, origin top-left) as a screen point, and back.
    [[nodiscard]] Vector2 WindowToScreen(float x, float y) const;
    [[nodiscard]] Vector2 ScreenToWindow(Vector2 screen) const;

private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        Touch touch;
    };

    void TranslateKey(const SDL_KeyboardEvent& key, PlatformEvents& events);
    void TranslateWindowEvent(const SDL_WindowEvent& window, PlatformEvents& events) const;
    void TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type, PlatformEvents& events);
    [[nodiscard]] Vector2 NormalisedToScreen(float x, float y) const;
    [[nodiscard]] int FreeFingerId() const;
    Finger* FindFinger(SDL_TouchID device, SDL_FingerID finger);

    Geometry _geometry;
    std::optional<SDL_SensorID> _accelerometerSensor;
    std::vector<Finger> _fingers;
    std::optional<int> _primaryFingerId; // the finger that also acts as the mouse
    bool _reportedTouches = false;
    Vector3 _restingAcceleration{0.0F};
    ShakeStandIn _shake;
};

} // namespace Engine

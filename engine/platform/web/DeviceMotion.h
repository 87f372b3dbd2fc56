#pragma once

#include <array>
#include <optional>

namespace Engine {

// The phone's accelerometer as the browser reports it, through its device-motion events. Where the browser
// wants the player's permission first (it has DeviceMotionEvent.requestPermission), it is asked for on the
// player's first touch or click, the only moments the browser lets a page ask; elsewhere the events are
// listened to at once. Browser builds only.
class DeviceMotion {
public:
    DeviceMotion();
    ~DeviceMotion();
    DeviceMotion(const DeviceMotion&) = delete;
    DeviceMotion& operator=(const DeviceMotion&) = delete;

    // The latest acceleration including gravity, x, y, z in m/s² on the device's axes (as SDL's sensors
    // report it); nothing before the first event, or where the page gets none.
    [[nodiscard]] std::optional<std::array<float, 3>> Latest() const;
};

} // namespace Engine

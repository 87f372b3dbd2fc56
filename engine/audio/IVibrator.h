#pragma once

namespace Engine {

// Something that can shake the device in the player's hands: a phone's motor, a gamepad's rumble.
class IVibrator {
public:
    virtual ~IVibrator() = default;
    // Whether there is something to vibrate now (a gamepad may have been unplugged).
    [[nodiscard]] virtual bool HasVibrator() = 0;
    // Vibrates for that long; does nothing without a vibrator.
    virtual void Vibrate(int milliseconds) = 0;
};

} // namespace Engine

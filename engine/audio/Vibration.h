#pragma once

#include <memory>

namespace Engine {

class IVibrator;

// The device's vibration, for the whole process. On a desktop the vibrator is a game controller's rumble;
// a headless run has none. Other platforms (and tests) install their own.
class Vibration {
public:
    // Chooses the vibrator once, unless one has been installed.
    static void Initialize();
    [[nodiscard]] static bool IsInitialized();
    // False before Initialize and where there is nothing to vibrate.
    [[nodiscard]] static bool HasVibrator();
    // Vibrates for that long; nothing without a vibrator.
    static void Vibrate(int milliseconds);

    // Uses this vibrator from now on (null: none); counts as initialised.
    static void Install(std::unique_ptr<IVibrator> vibrator);
    // Lets go of the vibrator and what it holds (SDL's controller subsystem); Initialize chooses again.
    static void Shutdown();
};

} // namespace Engine

#pragma once

#include "engine/audio/IVibrator.h"

#include <SDL.h>
#include <memory>

namespace Engine {

// The desktop's vibrator: the rumble of the first game controller that has one. Starts SDL's game
// controller subsystem for its lifetime; where that fails there is no vibrator.
class GamepadVibrator final : public IVibrator {
public:
    // Full strength rattles a gamepad on the table; a phone's short buzz feels closer to this.
    static constexpr Uint16 LowFrequencyStrength = 0xA000;
    static constexpr Uint16 HighFrequencyStrength = 0x7000;

    GamepadVibrator();
    ~GamepadVibrator() override;
    GamepadVibrator(const GamepadVibrator&) = delete;
    GamepadVibrator& operator=(const GamepadVibrator&) = delete;

    [[nodiscard]] bool HasVibrator() override;
    void Vibrate(int milliseconds) override;

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
    };

    // The open controller with rumble, looking for one when it is gone; null when there is none.
    SDL_GameController* FindController();

    bool _subsystemStarted = false;
    std::unique_ptr<SDL_GameController, ControllerCloser> _controller;
};

} // namespace Engine

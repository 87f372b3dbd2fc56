#pragma once

#include "game/Services/AudioService/IVibrationService.h"

#include <string_view>

namespace Services::AudioService {

// The device's vibration behind the player's switch. A device without a vibrator never vibrates.
class VibrationService final : public IVibrationService {
public:
    static constexpr std::string_view VibrationStatusKey = "VibrationSetting";

    void Initialization() override;

    [[nodiscard]] bool VibrationStatus() const override;
    void SetVibrationStatus(bool value) override;
    [[nodiscard]] bool HasVibrator() const override;
    void Vibrate(VibrationType type) override;

private:
    bool isInitialize = false;
};

} // namespace Services::AudioService

#pragma once

#include "game/Services/AudioService/VibrationType.h"
#include "game/Services/IService.h"

#include <string_view>

namespace Services::AudioService {

// Haptic feedback of three lengths, with a switch the player keeps.
class IVibrationService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.AudioService.IVibrationService";

    [[nodiscard]] virtual bool VibrationStatus() const = 0;
    virtual void SetVibrationStatus(bool value) = 0;
    // False until initialised, then whether the device has a vibrator.
    [[nodiscard]] virtual bool HasVibrator() const = 0;
    // Vibrates for the type's length when initialised and switched on; any other type value is
    // std::out_of_range naming "type".
    virtual void Vibrate(VibrationType type) = 0;
};

} // namespace Services::AudioService

/*
 * Maps each vibration type to its length in milliseconds and to its name.
 */
#include "game/Services/AudioService/VibrationType.h"

#include <stdexcept>

namespace Services::AudioService {

int VibrationMilliseconds(VibrationType type) {
    switch (type) {
    case VibrationType::Short:
        return 100;
    case VibrationType::Medium:
        return 200;
    case VibrationType::Long:
        return 300;
    }
    // An enum variable can hold a number outside its members, such as 3 after a cast; it passes
    // through the switch and ends here.
    throw std::out_of_range("type");
}

std::string ToString(VibrationType type) {
    switch (type) {
    case VibrationType::Short:
        return "Short";
    case VibrationType::Medium:
        return "Medium";
    case VibrationType::Long:
        return "Long";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Services::AudioService

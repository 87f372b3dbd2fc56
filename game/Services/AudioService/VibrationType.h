#pragma once

#include <cstdint>
#include <string>

namespace Services::AudioService {

enum class VibrationType : std::int32_t { Short = 0, Medium = 1, Long = 2 };

// How long the device vibrates for the type; any other value is std::out_of_range naming "type".
int VibrationMilliseconds(VibrationType type);
// The member's name; a value without one gives its number as text.
std::string ToString(VibrationType type);

} // namespace Services::AudioService

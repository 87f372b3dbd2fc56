/*
 * Rounds vectors component by component to a given number of decimals.
 */
#include "game/Tools/Extensions.h"

#include <cmath>

namespace Tools {

namespace {

// Scales up, rounds to a whole number and scales back. For 0.125 and 2 digits, 12.5 becomes 13
// (0.13) away from zero, or 12 (0.12) to even.
float RoundComponent(float value, MidpointRounding type, int digits) {
    const double scale = std::pow(10.0, digits);
    const double scaled = static_cast<double>(value) * scale;
    // nearbyint follows the current floating-point rounding mode, which is to-even by default.
    const double rounded =
        type == MidpointRounding::AwayFromZero ? std::round(scaled) : std::nearbyint(scaled);
    return static_cast<float>(rounded / scale);
}

} // namespace

Engine::Vector3 Extensions::Round(const Engine::Vector3& vector, MidpointRounding type, int digits) {
    return {RoundComponent(vector.x, type, digits), RoundComponent(vector.y, type, digits),
            RoundComponent(vector.z, type, digits)};
}

} // namespace Tools

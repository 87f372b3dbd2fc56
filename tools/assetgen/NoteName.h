#pragma once

#include <optional>
#include <string_view>

namespace AssetGen {

// Pitches by name in equal temperament with A4 = 440 Hz: "C4", "F#5", "Bb3".
class NoteName {
public:
    [[nodiscard]] static std::optional<double> Frequency(std::string_view name);
};

} // namespace AssetGen

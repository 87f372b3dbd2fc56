/*
 * Turns a note name into its frequency by counting semitones from A4, or returns nothing if the
 * name is malformed.
 */
#include "tools/assetgen/NoteName.h"

#include <array>
#include <charconv>
#include <cmath>

namespace AssetGen {

std::optional<double> NoteName::Frequency(std::string_view name) {
    // Semitones of the natural notes above C.
    static constexpr std::array<int, 7> Naturals{9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name.front() < 'A' || name.front() > 'G') {
        return std::nullopt;
    }
    int semitone = Naturals[static_cast<std::size_t>(name.front() - 'A')];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        // May drop below 0: "Cb4" gives -1, the same pitch as "B3".
        --semitone;
        ++at;
    }
    int octave = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + at, end, octave);
    // Digits must follow and fill the rest, so "A#" and "C4x" fail.
    if (error != std::errc() || stop != end || octave < 0 || octave > 9) {
        return std::nullopt;
    }
    // "F#5": 12 + 6 - 9 = 9 semitones, about 740 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

} // namespace AssetGen

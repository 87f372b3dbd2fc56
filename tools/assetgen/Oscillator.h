#pragma once

#include "tools/assetgen/NoiseSource.h"
#include "tools/assetgen/SoundParams.h"

#include <cstdint>

namespace AssetGen {

// One waveform at a frequency that may change every sample. Square and saw are band-limited at their
// jumps (polyBLEP) and the triangle is summed from its harmonics, so that high notes and glides do not
// alias into mirror tones at low sample rates. Noise ignores the frequency.
class Oscillator {
public:
    Oscillator(Wave wave, double duty, double phase, std::uint32_t seed);

    // The next sample (-1..1), then moves on by one sample at that frequency.
    double Next(double frequency, double sampleRate);

private:
    Wave _wave;
    double _duty;
    double _phase; // 0..1
    NoiseSource _noise;
};

} // namespace AssetGen

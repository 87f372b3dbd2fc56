#pragma once

#include "tools/assetgen/SoundParams.h"

#include <vector>

namespace AssetGen {

// A feedback delay mixed under the dry sound.
class Echo {
public:
    // circular: the samples are one period of a loop, and the echoes of its end sound again at its start.
    static void Apply(std::vector<double>& samples, const EchoParams& params, int sampleRate, bool circular);
    // Seconds until the repeats have died away (below -60 dB).
    [[nodiscard]] static double Tail(const EchoParams& params);
};

} // namespace AssetGen

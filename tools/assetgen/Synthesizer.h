#pragma once

#include "tools/assetgen/SoundParams.h"

#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace AssetGen {

// Renders a sound's layers into mono samples scaled to its peak level (-1..1).
class Synthesizer {
public:
    [[nodiscard]] static tl::expected<std::vector<double>, std::string> Render(const SoundParams& params);
    // Seconds until the last note's release and the echo have ended.
    [[nodiscard]] static double NaturalLength(const SoundParams& params);

    // A one-shot cut before its tail has died away is faded out over this long rather than clipped.
    static constexpr double EndFade = 0.01;
};

} // namespace AssetGen

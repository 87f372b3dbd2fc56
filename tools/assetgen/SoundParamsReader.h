#pragma once

#include "tools/assetgen/SoundParams.h"

#include <nlohmann/json.hpp>
#include <string>
#include <tl/expected.hpp>

namespace AssetGen {

// Reads a sound's parameter file. Every field is checked: an unknown name (a typo) or a value out of range
// is refused with its place in the file, such as "layers[1].envelope.attack".
//
// A layer's notes come from "notes" (each with "at", "length", "pitch" and optional "gain"), from one note
// given by the layer's own "length" and "pitch", or from "scatter" (notes at random times, for rattles and
// jingles). A pitch is a note name ("C#5"), a frequency in Hz, or a list of them: a chord, whose tones enter
// "arpeggio" seconds apart. "at" shifts the whole layer; "repeat" plays it "count" times, "every" seconds.
class SoundParamsReader {
public:
    [[nodiscard]] static tl::expected<SoundParams, std::string> Read(const nlohmann::json& document);
};

} // namespace AssetGen

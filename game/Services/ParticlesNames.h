#pragma once

#include <string_view>

namespace Services {

// The particle effects in "VFX", by the names their templates are found under.
struct ParticlesNames {
    // Time added: plays on the handle of the HUD's time bar.
    static constexpr std::string_view ProgressBarArrow = "PS-Arrow";
    // An item of a match disappears.
    static constexpr std::string_view CollectItems = "PS-ColorExplosion";
};

} // namespace Services

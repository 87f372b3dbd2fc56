#pragma once

#include <array>
#include <string_view>

namespace Localization {

// The languages the game has tables for, by the names the tables and the language window use. The
// translation sheet holds one column for each, headed by exactly this name.
class Languages {
public:
    static constexpr std::array<std::string_view, 2> Names{"English", "Russian"};
};

} // namespace Localization

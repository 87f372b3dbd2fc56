/*
 * Gives the member name of a failure type by searching a small table; a value without a row yields
 * an empty view, so a new member needs a row here.
 */
#include "game/UIManagement/GameWindows/FirstFailWindowType.h"

#include <array>
#include <utility>

namespace UIManagement::GameWindows {

namespace {
constexpr std::array<std::pair<FirstFailWindowType, std::string_view>, 2> Names{{
    {FirstFailWindowType::TimeFail, "TimeFail"},
    {FirstFailWindowType::CellFail, "CellFail"},
}};
} // namespace

std::string_view ToString(FirstFailWindowType value) {
    for (const auto& [member, text] : Names) {
        if (member == value) {
            return text;
        }
    }
    return {};
}

} // namespace UIManagement::GameWindows

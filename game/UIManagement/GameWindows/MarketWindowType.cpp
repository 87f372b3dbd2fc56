/*
 * Gives the member name of a shop tab, or an empty view for a value without a row. MarketWindow
 * also selects tabs by these names, so they must match the panels' names.
 */
#include "game/UIManagement/GameWindows/MarketWindowType.h"

#include <array>
#include <utility>

namespace UIManagement::GameWindows {

namespace {
constexpr std::array<std::pair<MarketWindowType, std::string_view>, 2> Names{{
    {MarketWindowType::PurchasePanel, "PurchasePanel"},
    {MarketWindowType::CoinsPanel, "CoinsPanel"},
}};
} // namespace

std::string_view ToString(MarketWindowType value) {
    for (const auto& [member, text] : Names) {
        if (member == value) {
            return text;
        }
    }
    return {};
}

} // namespace UIManagement::GameWindows

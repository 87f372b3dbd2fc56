#pragma once

#include <string_view>

namespace UIManagement::GameWindows {

// The payload of the shop window: the tab it opens on. Its member name keys the window's opening record.
enum class MarketWindowType : int { PurchasePanel = 0, CoinsPanel = 1 };

[[nodiscard]] std::string_view ToString(MarketWindowType value);

} // namespace UIManagement::GameWindows

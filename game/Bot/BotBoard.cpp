/*
 * Counts the row's cells that hold a kind, zero when none.
 */
#include "game/Bot/BotBoard.h"

#include <algorithm>

namespace Bot {

int BotBoard::InRow(const std::string& kind) const {
    return static_cast<int>(std::count(row.begin(), row.end(), kind));
}

} // namespace Bot

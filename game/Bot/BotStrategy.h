#pragma once

#include "game/Bot/BotBoard.h"
#include "game/Bot/BotMove.h"

#include <optional>
#include <string>

namespace Bot {

// What the bot means to do now besides winning.
struct BotIntent {
    // Make a bad tap, so that undo has something to take back.
    bool badTap = false;
    // Take back the bad tap just made.
    bool undo = false;
    // Fill the row, so that the level is lost and continued.
    bool lose = false;
    // Use auto-collect, or shuffle, once on purpose.
    bool autoCollect = false;
    bool shuffle = false;
    // Nothing safe has come for a while: take the best tap even if it fills the row.
    bool forced = false;
};

// The bot's choice of move. A triple whose two items are in the row comes first; else an item that pairs with
// one in the row, else an item of the kind most common on the field, each only where a tap can reach it. A
// tap that does not complete a triple must leave a free cell and, with the last free cell, a triple to
// complete, so that the row never fills by accident. With one free cell the extra cell is taken; with no
// safe tap left, auto-collect, then shuffle, then undo.
class BotStrategy {
public:
    [[nodiscard]] static BotMove Choose(const BotBoard& board, const BotIntent& intent);

private:
    [[nodiscard]] static std::optional<std::string> Triple(const BotBoard& board);
    [[nodiscard]] static std::optional<std::string> BestTap(const BotBoard& board, bool safeOnly);
    [[nodiscard]] static std::optional<std::string> BadTap(const BotBoard& board);
    [[nodiscard]] static std::optional<std::string> FillingTap(const BotBoard& board);
    [[nodiscard]] static bool IsSafe(const BotBoard& board, const std::string& kind);
};

} // namespace Bot

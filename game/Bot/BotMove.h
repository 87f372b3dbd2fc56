#pragma once

#include <string>

namespace Bot {

// One thing the bot does next.
struct BotMove {
    enum class Kind { TapItem, Undo, AutoCollect, Shuffle, AddCell, Wait };

    Kind kind = Kind::Wait;
    // The kind of item to tap (TapItem only).
    std::string item;
    // Why, as the bot's log says it.
    std::string reason;

    friend bool operator==(const BotMove& a, const BotMove& b) {
        return a.kind == b.kind && a.item == b.item;
    }
};

} // namespace Bot

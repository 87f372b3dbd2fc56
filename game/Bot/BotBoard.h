#pragma once

#include <map>
#include <string>
#include <vector>

namespace Bot {

// What the bot sees of a level before it moves: the row, the field, and what it may use.
struct BotBoard {
    // The kinds in the row, cell by cell.
    std::vector<std::string> row;
    // Open cells still free.
    int freeCells = 0;
    // Items of each kind still free on the field, and how many of them a tap can reach now.
    std::map<std::string, int> onField;
    std::map<std::string, int> reachable;
    // What the HUD offers now: a button that is shown, interactable and has stock.
    bool canUndo = false;
    bool canAutoCollect = false;
    bool canShuffle = false;
    bool canAddCell = false;

    [[nodiscard]] int InRow(const std::string& kind) const;
};

} // namespace Bot

/*
 * Feeds hand-made boards to the bot's move choice and checks the kind of move and the item it
 * names. Board builds a position with the buttons left at their defaults, With switches buttons
 * on, and a single table pairs each position with an intent and an expected answer. The loop at
 * the end calls BotStrategy::Choose once per entry, so entries share no state and can be added or
 * reordered freely.
 */
#include "game/Bot/BotStrategy.h"

#include <gtest/gtest.h>

namespace {

using Bot::BotBoard;
using Bot::BotIntent;
using Bot::BotMove;
using Bot::BotStrategy;
using Kind = BotMove::Kind;

// A board from the row and "kind:on field/reachable" entries.
BotBoard Board(std::vector<std::string> row, int freeCells,
               std::initializer_list<std::tuple<std::string, int, int>> field) {
    // The free cells are passed in and not derived from the row, so the caller keeps the two
    // consistent: in the table below they add up to seven, as with {"A", "B", "B"} and 4. A kind
    // listed twice in the field keeps its last numbers.
    BotBoard board;
    board.row = std::move(row);
    board.freeCells = freeCells;
    for (const auto& [kind, onField, reachable] : field) {
        board.onField[kind] = onField;
        board.reachable[kind] = reachable;
    }
    return board;
}

// The board is taken by value, so the caller's copy is untouched. All four flags are written,
// including those passed as false; being plain bools in a row, two swapped arguments would still
// compile.
BotBoard With(BotBoard board, bool undo, bool autoCollect, bool shuffle, bool addCell) {
    board.canUndo = undo;
    board.canAutoCollect = autoCollect;
    board.canShuffle = shuffle;
    board.canAddCell = addCell;
    return board;
}

// With no intent set, the stuck cases fix an order by leaving several buttons on: auto-collect
// wins over shuffle and undo, shuffle wins over undo, and waiting is left when nothing can be
// used. An intent bends that order only where the board allows it: the bad tap is made with undo
// and five free cells, but refused without undo or with two free cells.
TEST(BotStrategy, ChoosesTheMoveThatKeepsTheRowFromFilling) {
    // An empty item goes with the moves that are not taps, and {} as the intent means that no
    // special behaviour is asked for.
    struct Case {
        const char* name;
        BotBoard board;
        BotIntent intent;
        Kind kind;
        std::string item;
    };
    // The numbers after a kind are how many lie on the field and how many of them can be reached.
    // With two free cells, A has one in the row and one reachable, so tapping it makes a pair that
    // nothing can finish; B has two reachable, so the second tap completes the triple. F would
    // need three cells and there are only two, hence B.
    const Case cases[] = {
        {"a triple before all else",
         Board({"A", "B", "B"}, 4, {{"A", 2, 2}, {"B", 1, 1}, {"C", 3, 3}}),
         {},
         Kind::TapItem,
         "B"},
        {"a pair before the kind most common on the field",
         Board({"A"}, 6, {{"A", 2, 1}, {"C", 3, 3}}),
         {},
         Kind::TapItem,
         "A"},
        {"the kind most common on the field on an empty row",
         Board({}, 7, {{"A", 2, 2}, {"B", 3, 1}, {"C", 1, 1}}),
         {},
         Kind::TapItem,
         "B"},
        {"only reachable items count",
         Board({"A", "A"}, 5, {{"A", 1, 0}, {"B", 3, 2}}),
         {},
         Kind::TapItem,
         "B"},
        {"two free cells: only a pair that the next tap completes",
         Board({"A", "B", "C", "D", "E"}, 2, {{"A", 2, 1}, {"B", 2, 2}, {"F", 3, 3}}),
         {},
         Kind::TapItem,
         "B"},
        {"one free cell: the extra cell",
         With(Board({"A", "B", "C", "D", "E", "F"}, 1, {{"G", 3, 3}}), false, false, false, true),
         {},
         Kind::AddCell,
         ""},
        {"stuck: auto-collect first",
         With(Board({"A", "B", "C", "D", "E", "F"}, 1, {{"G", 3, 3}}), true, true, true, false),
         {},
         Kind::AutoCollect,
         ""},
        {"stuck: then shuffle",
         With(Board({"A", "B", "C", "D", "E", "F"}, 1, {{"A", 2, 0}}), true, false, true, false),
         {},
         Kind::Shuffle,
         ""},
        {"stuck: then undo",
         With(Board({"A", "B", "C", "D", "E", "F"}, 1, {{"G", 3, 3}}), true, false, false, false),
         {},
         Kind::Undo,
         ""},
        {"stuck with nothing to use: wait",
         Board({"A", "B", "C", "D", "E", "F"}, 1, {{"G", 3, 3}}),
         {},
         Kind::Wait,
         ""},
        {"stuck for long: the tap that fills the row",
         Board({"A", "B", "C", "D", "E", "F"}, 1, {{"G", 3, 3}}),
         {.forced = true},
         Kind::TapItem,
         "G"},
        {"a bad tap on purpose: a new kind instead of the triple",
         With(Board({"A", "A"}, 5, {{"A", 1, 1}, {"B", 3, 3}}), true, false, false, false),
         {.badTap = true},
         Kind::TapItem,
         "B"},
        {"no bad tap without undo",
         Board({"A", "A"}, 5, {{"A", 1, 1}, {"B", 3, 3}}),
         {.badTap = true},
         Kind::TapItem,
         "A"},
        {"no bad tap on a short row",
         With(Board({"A", "A", "C", "D", "E"}, 2, {{"A", 1, 1}, {"B", 3, 3}}), true, false, false, false),
         {.badTap = true},
         Kind::TapItem,
         "A"},
        {"auto-collect on purpose before the triple",
         With(Board({"A", "A"}, 5, {{"A", 1, 1}}), false, true, true, false),
         {.autoCollect = true},
         Kind::AutoCollect,
         ""},
        {"shuffle on purpose",
         With(Board({}, 7, {{"A", 3, 3}}), false, false, true, false),
         {.shuffle = true},
         Kind::Shuffle,
         ""},
        {"no shuffle on purpose without its button",
         Board({}, 7, {{"A", 3, 3}}),
         {.shuffle = true},
         Kind::TapItem,
         "A"},
        {"undo after the bad tap",
         With(Board({"A", "A", "B"}, 4, {{"A", 1, 1}}), true, false, false, false),
         {.undo = true},
         Kind::Undo,
         ""},
        {"losing on purpose: never a triple, new kinds first",
         Board({"A", "A", "B"}, 4, {{"A", 1, 1}, {"B", 2, 2}, {"C", 3, 3}}),
         {.lose = true},
         Kind::TapItem,
         "C"},
        {"losing on purpose: the extra cell first",
         With(Board({"A", "A", "B", "B", "C", "C"}, 1, {{"D", 3, 3}}), false, false, false, true),
         {.lose = true},
         Kind::AddCell,
         ""},
        {"one free cell and a triple to complete: the triple, not the extra cell",
         With(Board({"A", "A", "B", "C", "D", "E"}, 1, {{"A", 1, 1}}), false, false, false, true),
         {},
         Kind::TapItem,
         "A"},
        {"losing on purpose: the tap that fills the row",
         Board({"A", "A", "B", "B", "C", "C"}, 1, {{"A", 1, 1}, {"D", 3, 3}}),
         {.lose = true},
         Kind::TapItem,
         "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BotMove move = BotStrategy::Choose(c.board, c.intent);
        // Both fields are checked with EXPECT, so a wrong move shows its kind, its item and the
        // strategy's own reason together, and the remaining cases still run.
        EXPECT_EQ(move.kind, c.kind) << move.reason;
        EXPECT_EQ(move.item, c.item) << move.reason;
    }
}

} // namespace

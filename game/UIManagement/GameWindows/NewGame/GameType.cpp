/*
 * Keeps the two texts of each promoted game in one table, which both public lookups search through
 * Find. A value without a row gives an empty view.
 */
#include "game/UIManagement/GameWindows/NewGame/GameType.h"

namespace UIManagement::GameWindows::NewGame {

namespace {

struct Names {
    GameType member;
    std::string_view name;
    std::string_view title;
};

// A new game needs a row here as well as a place in AllGameTypes: LinksLibrary skips games not in
// that list, and its StoreLink throws for one without a name.
constexpr std::array<Names, 2> Table{{
    {GameType::QuillmoorTiles, "QuillmoorTiles", "Quillmoor Tiles"},
    {GameType::FennickOrchard, "FennickOrchard", "Fennick's Orchard"},
}};

const Names* Find(GameType value) {
    for (const Names& names : Table) {
        if (names.member == value) {
            return &names;
        }
    }
    return nullptr;
}

} // namespace

std::string_view ToString(GameType value) {
    const Names* names = Find(value);
    return names ? names->name : std::string_view();
}

std::string_view TitleOf(GameType value) {
    const Names* names = Find(value);
    return names ? names->title : std::string_view();
}

} // namespace UIManagement::GameWindows::NewGame

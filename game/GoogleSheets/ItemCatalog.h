#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheets {

// The item kinds a level may name: one per model in the game's item folder
// (resources/Models/ItemsForLevel/<kind>.json), the piggy bank's coin aside, which the piggy bank adds
// to a level itself. A level naming any other kind would fail when it is played.
class ItemCatalog {
public:
    static constexpr std::string_view PiggyBankCoin = "star_gold_coin_round";

    explicit ItemCatalog(std::vector<std::string> kinds);

    // The kinds of the models in `folder`; fails when the folder cannot be read or holds none.
    [[nodiscard]] static tl::expected<ItemCatalog, std::string>
    FromFolder(const std::filesystem::path& folder);

    [[nodiscard]] bool Contains(std::string_view kind) const { return _kinds.contains(kind); }
    // The known kind whose name is closest to `kind` (fewest letters to change, ignoring case).
    [[nodiscard]] std::string Nearest(std::string_view kind) const;
    [[nodiscard]] std::size_t Size() const { return _kinds.size(); }

private:
    std::set<std::string, std::less<>> _kinds;
};

} // namespace GoogleSheets

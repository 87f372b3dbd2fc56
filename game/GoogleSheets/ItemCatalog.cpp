/*
 * Holds the set of known item kinds, built from a list or from the names of the .json files in a
 * folder, and finds the known name closest to a misspelt one. Both ways of building go through the
 * constructor, which takes out the piggy bank's coin.
 */
#include "game/GoogleSheets/ItemCatalog.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace GoogleSheets {

namespace {

// std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char
// first.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Levenshtein distance, ignoring case.
std::size_t Distance(std::string_view a, std::string_view b) {
    // Two rows of the table are enough: previous[j] is the cost of turning the letters of `a`
    // handled so far into the first j of `b`. It starts as 0, 1, 2..., the cost of inserting j
    // letters. "Aple" against "apple" gives 1.
    std::vector<std::size_t> previous(b.size() + 1);
    std::iota(previous.begin(), previous.end(), std::size_t{0});
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitution = previous[j - 1] + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        // After the swap the finished row is in `previous`, which is also where the result is
        // read.
        std::swap(previous, current);
    }
    return previous[b.size()];
}

} // namespace

ItemCatalog::ItemCatalog(std::vector<std::string> kinds) : _kinds(kinds.begin(), kinds.end()) {
    _kinds.erase(std::string(PiggyBankCoin));
}

tl::expected<ItemCatalog, std::string> ItemCatalog::FromFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::string> kinds;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json") {
            kinds.push_back(entry.path().stem().string());
        }
    }
    // An unreadable folder makes the loop run zero times, so the error has to be tested before the
    // count.
    if (error) {
        return tl::unexpected("cannot read the item kinds in " + folder.string() + ": " + error.message());
    }
    ItemCatalog catalog(std::move(kinds));
    // Counted after the coin is erased: a folder with the coin's model alone is reported as having
    // no kinds.
    if (catalog.Size() == 0) {
        return tl::unexpected("no item kinds in " + folder.string() + " (a model file <kind>.json for each)");
    }
    return catalog;
}

std::string ItemCatalog::Nearest(std::string_view kind) const {
    std::string nearest;
    std::size_t best = std::string::npos;
    for (const std::string& known : _kinds) {
        const std::size_t distance = Distance(kind, known);
        // The strict comparison lets the first name in the set's order win a tie. An empty catalog
        // gives an empty string.
        if (distance < best) {
            best = distance;
            nearest = known;
        }
    }
    return nearest;
}

} // namespace GoogleSheets

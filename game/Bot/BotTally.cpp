/*
 * Keeps the counts of a bot run and prints them as four lines of text. Coins and boosters are not
 * reported to it: each look at the progress is compared with the look before and the difference is
 * booked. Windows, adverts and other events are counted by the calls that report them. Print takes
 * stars and wins from the level records it is given and the rest from these counters.
 */
#include "game/Bot/BotTally.h"

#include "game/Bot/BotGame.h"
#include "game/Bot/BotLevelRecord.h"

#include <numeric>

namespace Bot {

namespace {

using Services::DataManagementService::BoosterType;

// In the order in which Observe reads the boosters, with Hint under the name "auto-collect";
// reorder both together.
constexpr std::array<const char*, 3> BoosterNames{"undo", "auto-collect", "shuffle"};
// AdvertShown counts by the numeric value of the format, so the names must stand in the order of
// that enum.
constexpr std::array<const char*, 3> AdvertNames{"interstitial", "rewarded", "rewarded interstitial"};

std::string Listed(const char* const* names, const int* counts, std::size_t size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += (i ? ", " : "") + std::string(names[i]) + " " + std::to_string(counts[i]);
    }
    return text;
}

} // namespace

// A level reloads nothing of the progress, so a drop is a spending and a rise an income.
void BotTally::Observe() {
    // The last values seen stay, so the next look with a progress books the change across the gap.
    if (!BotGame::Progress()) {
        return;
    }
    const int coins = BotGame::Coins();
    // The first look only sets the starting point, so coins already owned are no income. Looks at
    // 100, 70 and 120 give 30 spent and 50 earned; changes between two looks show only as their
    // net.
    if (_coins) {
        _earned += std::max(coins - *_coins, 0);
        _spent += std::max(*_coins - coins, 0);
    }
    _coins = coins;
    const std::array<int, 3> boosters{BotGame::BoosterCount(BoosterType::Undo),
                                      BotGame::BoosterCount(BoosterType::Hint),
                                      BotGame::BoosterCount(BoosterType::Shuffle)};
    if (_boosters) {
        for (std::size_t i = 0; i < boosters.size(); ++i) {
            // Only drops count: 3 to 2 is one used, 2 to 5 adds nothing.
            _used.at(i) += std::max((*_boosters).at(i) - boosters.at(i), 0);
        }
    }
    _boosters = boosters;
}

void BotTally::AdvertShown(Engine::AdNetwork::HouseAdFormat format) {
    // A format past the third makes at() throw instead of writing outside the array.
    ++_adverts.at(static_cast<std::size_t>(format));
}

int BotTally::WindowsOf(std::string_view name) const {
    // find, unlike operator[], adds no entry for an unknown name and works on a const map.
    const auto found = _windows.find(name);
    return found == _windows.end() ? 0 : found->second;
}

int BotTally::CountOf(std::string_view what) const {
    const auto found = _others.find(what);
    return found == _others.end() ? 0 : found->second;
}

int BotTally::Adverts() const {
    return std::accumulate(_adverts.begin(), _adverts.end(), 0);
}

void BotTally::Print(std::FILE* out, const std::vector<BotLevelRecord>& levels) const {
    int stars = 0;
    int won = 0;
    for (const BotLevelRecord& level : levels) {
        if (level.result == "won") {
            stars += level.stars;
            ++won;
        }
    }
    std::fprintf(out, "bot: %d stars in %d levels won; coins earned %d, spent %d; boosters used: %s\n", stars,
                 won, _earned, _spent, Listed(BoosterNames.data(), _used.data(), _used.size()).c_str());
    std::fprintf(out, "bot: adverts shown: %s\n",
                 Listed(AdvertNames.data(), _adverts.data(), _adverts.size()).c_str());
    const auto listed = [](const auto& counts) {
        std::string text;
        // The map is sorted, so names come out in alphabetical order, not in order of happening.
        for (const auto& [name, count] : counts) {
            text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
        }
        return text.empty() ? std::string("none") : text;
    };
    std::fprintf(out, "bot: windows opened: %s\n", listed(_windows).c_str());
    std::fprintf(out, "bot: besides: %s\n", listed(_others).c_str());
}

} // namespace Bot

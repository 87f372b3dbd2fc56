#pragma once

#include "engine/services/ads/IHouseAdPresenter.h"

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Bot {

struct BotLevelRecord;

// What a whole run of the bot came to, for the lines under its summary: the stars of the levels won, the
// coins earned and spent and the boosters used (seen as the progress changes, whatever changed it), the
// adverts shown by kind and the windows opened by class.
class BotTally {
public:
    // Looks at the progress once a frame.
    void Observe();
    void WindowOpened(std::string_view name) { ++_windows[std::string(name)]; }
    void AdvertShown(Engine::AdNetwork::HouseAdFormat format);
    // Anything else worth a count: a screen shown, the map scrolled, the focus lost.
    void Count(std::string_view what) { ++_others[std::string(what)]; }
    [[nodiscard]] int CountOf(std::string_view what) const;

    [[nodiscard]] int CoinsEarned() const { return _earned; }
    [[nodiscard]] int CoinsSpent() const { return _spent; }
    [[nodiscard]] int WindowsOf(std::string_view name) const;
    [[nodiscard]] int Adverts() const;

    void Print(std::FILE* out, const std::vector<BotLevelRecord>& levels) const;

private:
    std::optional<int> _coins;
    std::optional<std::array<int, 3>> _boosters;
    int _earned = 0;
    int _spent = 0;
    std::array<int, 3> _used{};
    std::array<int, 3> _adverts{};
    std::map<std::string, int, std::less<>> _windows;
    std::map<std::string, int, std::less<>> _others;
};

} // namespace Bot

#pragma once

#include <string_view>

namespace Services::ExtraCellService {

// The moment the extra cell's advert was watched, kept in the preferences as local time in the form
// "dd.MM.yyyy HH:mm:ss".
class ExtraCellPrefs {
public:
    static constexpr std::string_view RewardTimeKey = "ExtraCellTimer";
    static constexpr double TimeToFinishedSeconds = 10.0 * 60.0;

    struct RewardTimer {
        bool found = false;
        double seconds = TimeToFinishedSeconds; // left of the ten minutes; negative once they are over
    };

    // Stores now as the moment of the advert.
    void SetTimer();
    // What is left of the ten minutes since the stored moment, counted in UTC. A moment later than now (the
    // clock was set back) counts as over, so the cell cannot stay open for however long the clock was moved;
    // a moment that does not read is forgotten.
    [[nodiscard]] RewardTimer GetRewardTimer() const;
};

} // namespace Services::ExtraCellService

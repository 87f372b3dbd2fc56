#pragma once

#include "app/validate/PlayOutcome.h"

#include <map>
#include <string>
#include <vector>

namespace Validate {

// The plays of one level, summed up for the report.
class LevelStats {
public:
    LevelStats(int level, int kinds, bool introducesKinds)
        : _level(level), _kinds(kinds), _introducesKinds(introducesKinds) {}

    void Add(const PlayOutcome& play);

    [[nodiscard]] int Level() const { return _level; }
    [[nodiscard]] int Plays() const { return static_cast<int>(_plays.size()); }
    [[nodiscard]] int BrokenPlays() const;
    [[nodiscard]] double WinRate() const;
    [[nodiscard]] double MeanStars() const;
    // Time left at the end of every play, a lost one counting as none.
    [[nodiscard]] double MeanTimeLeft() const;
    // The time left that one play in ten falls short of (nearest rank).
    [[nodiscard]] double TimeLeftTenthPercentile() const;
    [[nodiscard]] double MeanTaps() const;
    [[nodiscard]] double MeanBoosters() const;
    // Why plays broke, with how many broke for each reason.
    [[nodiscard]] std::map<std::string, int> BrokenReasons() const;

    static constexpr const char* CsvHeader =
        "level,kinds,introducesKinds,plays,winRate,meanStars,meanTimeLeft,"
        "p10TimeLeft,meanTaps,meanBoosters,brokenPlays,broken";
    [[nodiscard]] std::string CsvRow() const;

private:
    template <class Field>
    [[nodiscard]] double Mean(Field field) const;

    int _level;
    int _kinds;
    bool _introducesKinds;
    std::vector<PlayOutcome> _plays;
};

} // namespace Validate

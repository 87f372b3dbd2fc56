/*
 * Gathers the outcomes of one level's plays and turns them into averages, a low percentile of the
 * time left and one CSV row. Adding a play just stores it; the figures are worked out from the
 * whole list when asked for, so they cover the plays added so far. With no plays the averages and
 * the percentile are 0, which keeps the division by the play count valid.
 */
#include "app/validate/LevelStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Validate {

namespace {

// A CSV cell, quoted where it holds a comma, a quote or a line break.
std::string Cell(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside the text is doubled, so a"b becomes "a""b".
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

} // namespace

void LevelStats::Add(const PlayOutcome& play) {
    _plays.push_back(play);
}

template <class Field>
double LevelStats::Mean(Field field) const {
    if (_plays.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const PlayOutcome& play : _plays) {
        sum += field(play);
    }
    return sum / static_cast<double>(_plays.size());
}

int LevelStats::BrokenPlays() const {
    return static_cast<int>(std::count_if(_plays.begin(), _plays.end(),
                                          [](const PlayOutcome& play) { return !play.broken.empty(); }));
}

double LevelStats::WinRate() const {
    // Broken plays stay in the divisor: 6 won, 1 lost and 1 broken make 6 / 8 = 0.75.
    return Mean([](const PlayOutcome& play) { return play.won && play.broken.empty() ? 1.0 : 0.0; });
}

double LevelStats::MeanStars() const {
    return Mean([](const PlayOutcome& play) { return play.won ? play.stars : 0; });
}

double LevelStats::MeanTimeLeft() const {
    return Mean([](const PlayOutcome& play) { return play.won ? play.timeLeft : 0.0; });
}

double LevelStats::TimeLeftTenthPercentile() const {
    if (_plays.empty()) {
        return 0.0;
    }
    std::vector<double> left;
    for (const PlayOutcome& play : _plays) {
        left.push_back(play.won ? play.timeLeft : 0.0);
    }
    std::sort(left.begin(), left.end());
    // 25 plays give ceil(2.5) = 3, the third smallest value at index 2; 5 plays give rank 1, the
    // smallest.
    const auto rank = static_cast<std::size_t>(std::ceil(0.1 * static_cast<double>(left.size())));
    return left[std::max<std::size_t>(rank, 1) - 1];
}

double LevelStats::MeanTaps() const {
    return Mean([](const PlayOutcome& play) { return play.taps; });
}

double LevelStats::MeanBoosters() const {
    return Mean([](const PlayOutcome& play) { return play.boosters; });
}

std::map<std::string, int> LevelStats::BrokenReasons() const {
    std::map<std::string, int> reasons;
    for (const PlayOutcome& play : _plays) {
        if (!play.broken.empty()) {
            ++reasons[play.broken];
        }
    }
    return reasons;
}

std::string LevelStats::CsvRow() const {
    std::string broken;
    for (const auto& [reason, count] : BrokenReasons()) {
        // Gives "2x first reason; 1x second reason", in the map's alphabetical order.
        broken += (broken.empty() ? "" : "; ") + std::to_string(count) + "x " + reason;
    }
    char row[256];
    // The order must match CsvHeader. The row ends in a comma because the broken cell, the one
    // free text, is appended after it with its quoting.
    std::snprintf(row, sizeof row, "%d,%d,%d,%d,%.3f,%.2f,%.1f,%.1f,%.1f,%.2f,%d,", _level, _kinds,
                  _introducesKinds ? 1 : 0, Plays(), WinRate(), MeanStars(), MeanTimeLeft(),
                  TimeLeftTenthPercentile(), MeanTaps(), MeanBoosters(), BrokenPlays());
    return row + Cell(broken);
}

} // namespace Validate

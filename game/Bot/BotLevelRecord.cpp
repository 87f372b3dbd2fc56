/*
 * Turns the counters of one level into a single report line: result, time, stars, taps, boosters
 * and windows appear even at zero, while continues, restarts, pauses and new kinds are added only
 * when they occurred.
 */
#include "game/Bot/BotLevelRecord.h"

#include <cstdio>

namespace Bot {

namespace {

// Only exactly 1 takes the singular: 0 gives "0 stars", 1 gives "1 star".
std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string BotLevelRecord::Line() const {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s left", static_cast<double>(timeLeft));
    std::string line = "level " + std::to_string(level) + ": " + result + ", " + time + ", " +
                       Counted(stars, "star", "stars") + ", " + Counted(taps, "tap", "taps") + ", " +
                       Counted(boosters, "booster", "boosters") + ", " +
                       Counted(windows, "window", "windows");
    if (continues > 0) {
        line += ", " + Counted(continues, "continue", "continues");
    }
    if (restarts > 0) {
        line += ", " + Counted(restarts, "restart", "restarts");
    }
    if (pauses > 0) {
        line += ", " + Counted(pauses, "pause", "pauses");
    }
    if (newKinds) {
        line += ", new kinds";
    }
    return line;
}

} // namespace Bot

#pragma once

#include <string>

namespace Bot {

// What the bot did in one level, for its line in the report.
struct BotLevelRecord {
    int level = 0;
    std::string result; // "won", or why not
    float timeLeft = 0.0F;
    int stars = 0;
    int taps = 0;
    int boosters = 0;
    int windows = 0;
    int continues = 0;
    int restarts = 0;
    int pauses = 0;
    bool newKinds = false;
    // From the level's start to its cleared field: game time (unscaled) and wall-clock time, in seconds.
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;

    // "level 3: won, 98.4 s left, 3 stars, 12 taps, 1 booster, 2 windows"
    [[nodiscard]] std::string Line() const;
};

} // namespace Bot

#pragma once

#include <cstdint>
#include <random>

namespace Bot {

// The soak's player: one who does everything at random besides winning. It uses boosters when it likes,
// loses levels on purpose and then continues or restarts them, restarts levels from the pause window, goes
// to the lobby to switch the language, switches to another application and back, and closes the game in the
// middle of anything. The same seed makes the same choices, so that a failure can be played again.
class BotChaos {
public:
    // What it means to do in a level, chosen as the level starts.
    struct LevelMischief {
        // Fill the row on purpose, then take the first fail window's continue (else its restart).
        bool lose = false;
        bool continueAfterFail = true;
        // Restart the level from the pause window once a part of it is played.
        bool restart = false;
        // Leave the level before the first tap for the lobby, to switch the language there.
        bool switchLanguage = false;
    };

    explicit BotChaos(std::uint32_t seed) : _random(seed) {}

    [[nodiscard]] LevelMischief ForLevel();
    // Asked before every move in a level: use one of the boosters now; which one.
    [[nodiscard]] bool UseBooster() { return Chance(BoosterChance); }
    [[nodiscard]] int Pick(int count);
    // Asked every frame: lose the window's focus now, for how many frames; close the game now.
    [[nodiscard]] bool LoseFocus() { return Chance(FocusLossChance); }
    [[nodiscard]] int FramesAway() { return 2 + Pick(60); }
    [[nodiscard]] bool Quit() { return Chance(QuitChance); }

private:
    // A booster in one move of twenty; the focus lost about every twenty seconds of play and the game closed
    // about every ninety (a run of a few levels).
    static constexpr double BoosterChance = 1.0 / 20.0;
    static constexpr double FocusLossChance = 1.0 / 1200.0;
    static constexpr double QuitChance = 1.0 / 5400.0;
    static constexpr double LoseChance = 1.0 / 5.0;
    static constexpr double ContinueChance = 2.0 / 3.0;
    static constexpr double RestartChance = 1.0 / 8.0;
    static constexpr double LanguageChance = 1.0 / 10.0;

    bool Chance(double probability) { return std::bernoulli_distribution(probability)(_random); }

    std::mt19937 _random;
};

} // namespace Bot

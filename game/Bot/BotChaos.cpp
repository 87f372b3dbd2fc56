/*
 * Draws the soak player's choices from one seeded generator, so reordering the draws changes what
 * a seed replays.
 */
#include "game/Bot/BotChaos.h"

namespace Bot {

BotChaos::LevelMischief BotChaos::ForLevel() {
    LevelMischief mischief;
    mischief.lose = Chance(LoseChance);
    mischief.continueAfterFail = Chance(ContinueChance);
    mischief.restart = Chance(RestartChance);
    mischief.switchLanguage = Chance(LanguageChance);
    return mischief;
}

// Needs a count of at least 1, as the range is 0 to count - 1.
int BotChaos::Pick(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(_random);
}

} // namespace Bot

#pragma once

#include "app/validate/PlayOutcome.h"
#include "engine/core/Event.h"

#include <string>

namespace Engine {
class App;
}
namespace Bot {
class Bot;
}

namespace Validate {

// One play of one level from a fresh data folder, as the validator starts it: the level table's branch is
// stored before the game reads it, and the progress is moved to the level as soon as it is loaded, before the
// first launch goes straight into the current level.
class MeasuredPlay {
public:
    MeasuredPlay(Engine::App& app, int level, const std::string& branch);

    // The play's outcome, from the bot's record of the level (broken when it has none or failed).
    [[nodiscard]] static PlayOutcome Outcome(const Bot::Bot& bot);

private:
    void SeedProgress();

    int _level;
    Engine::Subscription _seeding;
};

} // namespace Validate

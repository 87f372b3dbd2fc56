/*
 * Prepares the game for one measured play and afterwards turns the bot's record into an outcome.
 * The constructor sets the branch and hooks into the frame loop; the hook waits for the player's
 * database, sets the level there once and lets go.
 */
#include "app/validate/MeasuredPlay.h"

#include "engine/app/App.h"
#include "game/Bot/Bot.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/GlobalDatabaseService.h"
#include "game/Services/FirebaseService/RemoteConfigVariables.h"

namespace Validate {

MeasuredPlay::MeasuredPlay(Engine::App& app, int level, const std::string& branch) : _level(level) {
    Services::FirebaseService::RemoteConfigVariables::CurrentBranch::SetValue(branch);
    // The hook captures this, so the object must stay at its address while subscribed.
    _seeding = app.AddHook(Engine::FramePhase::Physics, [this] { SeedProgress(); });
}

void MeasuredPlay::SeedProgress() {
    using Services::DataManagementService::GlobalDatabaseService;
    using Services::DataManagementService::IGlobalDatabaseService;
    auto* database = dynamic_cast<GlobalDatabaseService*>(
        Services::AllServices::Container().Single<IGlobalDatabaseService>().Get());
    // Not loaded yet: the hook stays and tries again the next time it is called.
    if (!database || !database->IsLoaded()) {
        return;
    }
    database->UserDatabase().SetCurrentLevel(_level);
    // Without this the level would be set again on later frames, over the game's own progress.
    _seeding = {};
}

PlayOutcome MeasuredPlay::Outcome(const Bot::Bot& bot) {
    // Checked first, so a failed bot counts as broken even if it has recorded a level.
    if (bot.Failure()) {
        return PlayOutcome::Broken("the bot failed: " + *bot.Failure());
    }
    if (bot.Levels().empty()) {
        return PlayOutcome::Broken("the level did not end");
    }
    const Bot::BotLevelRecord& record = bot.Levels().back();
    PlayOutcome outcome;
    outcome.won = record.result == "won";
    outcome.timeLeft = outcome.won ? record.timeLeft : 0.0;
    outcome.stars = outcome.won ? record.stars : 0;
    outcome.taps = record.taps;
    outcome.boosters = record.boosters;
    return outcome;
}

} // namespace Validate

/*
 * Turns moments of play into analytics events filled from the current state. Initialization builds
 * one EventLogger per event and registers what it carries; until then the log methods return
 * without doing anything. Afterwards each of them lets SetEventParams write a default into every
 * registered parameter, replaces the ones it knows better, and fires. The defaults are read from
 * the saved progress, GameplayData and the preferences at that moment, so the game has to update
 * those before it logs.
 */
#include "game/Services/FirebaseService/FirebaseAnalyticService.h"

#include "game/Services/DataManagementService/GameplayData.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/FirebaseService/IFirebasePrefs.h"

#include <algorithm>

namespace Services::FirebaseService {

using DataManagementService::GameplayData;
using Helpers::ClaimType;
using Helpers::ClaimTypeName;

FirebaseAnalyticService::FirebaseAnalyticService(
    const IFirebasePrefs& firebasePrefs,
    ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
    Engine::IAnalyticsClient* client)
    : _firebasePrefs(firebasePrefs), _globalDatabaseService(globalDatabaseService), _client(client) {}

void FirebaseAnalyticService::Initialization() {
    _userDatabaseProvider = &_globalDatabaseService->UserDatabase();
    // Needed for a repeated call: emplace would keep the old loggers, and registering their
    // parameters a second time would throw.
    _firebaseEvents.clear();
    for (const FirebaseEvents event : AllFirebaseEvents) {
        _firebaseEvents.emplace(event, EventLogger(event, _client));
    }
    RegisterParameters();
    // A finish reported before any start measures from here rather than from the year 1.
    _timeOnLevel = Engine::DateTime::Now();
    // Set last, so no log method gets past its guard before the loggers and the user database
    // pointer are ready.
    _isInit = true;
}

void FirebaseAnalyticService::RegisterParameters() {
    using enum FirebaseParams;
    using enum FirebaseEvents;
    constexpr ParamType String = ParamType::String;
    constexpr ParamType Double = ParamType::Double;
    // The order of the Add calls is the order in which values are first set, and so the order of
    // the text values sent. Numbers follow all texts: the finish event sends its time after the
    // stars and days, though it is registered before them. at() throws for an event that
    // AllFirebaseEvents does not list.
    _firebaseEvents.at(Korvane_START)
        .Add(Korvane_level_id, String)
        .Add(Korvane_cell, String)
        .Add(Korvane_days, String);
    _firebaseEvents.at(Korvane_FINISH)
        .Add(Korvane_level_id, String)
        .Add(Korvane_hint, String)
        .Add(Korvane_continue, String)
        .Add(Korvane_cell, String)
        .Add(Korvane_time, Double)
        .Add(Korvane_stars, String)
        .Add(Korvane_days, String);
    _firebaseEvents.at(Korvane_TUTORIAL).Add(Korvane_step, String);
    _firebaseEvents.at(Korvane_DAILY).Add(Korvane_days, String).Add(Korvane_claim_type, String);
    _firebaseEvents.at(Korvane_Gift)
        .Add(Korvane_level_max, String)
        .Add(Korvane_claim_type, String)
        .Add(Korvane_days, String);
    _firebaseEvents.at(Korvane_CONTINUE)
        .Add(Korvane_level_id, String)
        .Add(Korvane_hint, String)
        .Add(Korvane_claim_type, String)
        .Add(Korvane_days, String);
    _firebaseEvents.at(Korvane_SHOPCOINS)
        .Add(Korvane_level_max, String)
        .Add(Korvane_claim_type, String)
        .Add(Korvane_days, String);
    _firebaseEvents.at(Korvane_INTERSTITIAL)
        .Add(Korvane_level_max, String)
        .Add(Korvane_continue, String)
        .Add(Korvane_inter_time, Double)
        .Add(Korvane_days, String);
}

void FirebaseAnalyticService::LogStartLevel() {
    if (!_isInit) {
        return;
    }
    // The start event carries no time itself; this moment is what the next finish event measures
    // from.
    _timeOnLevel = Engine::DateTime::Now();
    SetEventParams(FirebaseEvents::Korvane_START).FireLog(true);
}

void FirebaseAnalyticService::LogFinishLevel() {
    if (!_isInit) {
        return;
    }
    // Leaves the start moment as it is, so a second finish without a new start measures from the
    // same point.
    SetEventParams(FirebaseEvents::Korvane_FINISH).FireLog(true);
}

void FirebaseAnalyticService::LogTutorialStep(std::string_view step) {
    if (!_isInit) {
        return;
    }
    // The step has no default of its own: SetEventParams first writes the placeholder text, which
    // the given step then replaces.
    SetEventParams(FirebaseEvents::Korvane_TUTORIAL)
        .AddParameter(FirebaseParams::Korvane_step, step)
        .FireLog(true);
}

// The day's "day_claims" text is offered too, but the daily event does not carry that parameter.
void FirebaseAnalyticService::LogDailyReward(ClaimType claimType, int day) {
    if (!_isInit) {
        return;
    }
    SetEventParams(FirebaseEvents::Korvane_DAILY)
        .AddParameter(FirebaseParams::Korvane_claim_type, ClaimTypeName(claimType))
        .AddParameter(FirebaseParams::Korvane_daily_id, _userDatabaseProvider->GetDailyClaimCount(day))
        .FireLog(true);
}

void FirebaseAnalyticService::LogGift(ClaimType claimType) {
    if (!_isInit) {
        return;
    }
    // For a normal claim the parameter is first filled with the rewarded default and then
    // overwritten, so the override has to come after SetEventParams.
    SetEventParams(FirebaseEvents::Korvane_Gift)
        .AddParameter(FirebaseParams::Korvane_claim_type, ClaimTypeName(claimType))
        .FireLog(true);
}

void FirebaseAnalyticService::LogContinue() {
    if (!_isInit) {
        return;
    }
    // Nothing overrides the claim type here, so the event reports the default, rewarded.
    // LogShopCoins does the same.
    SetEventParams(FirebaseEvents::Korvane_CONTINUE).FireLog(true);
}

void FirebaseAnalyticService::LogShopCoins() {
    if (!_isInit) {
        return;
    }
    SetEventParams(FirebaseEvents::Korvane_SHOPCOINS).FireLog(true);
}

void FirebaseAnalyticService::LogInterstitial(int time) {
    if (!_isInit) {
        return;
    }
    // The number overload stores the value directly, in place of the default 0 that was parsed
    // from text.
    SetEventParams(FirebaseEvents::Korvane_INTERSTITIAL)
        .Add(FirebaseParams::Korvane_inter_time, static_cast<double>(time))
        .FireLog(true);
}

EventLogger& FirebaseAnalyticService::SetEventParams(FirebaseEvents event) {
    EventLogger& logger = _firebaseEvents.at(event);
    // Rewriting every registered parameter keeps a value of the previous firing, such as an
    // earlier tutorial step, out of this one. The returned logger is the stored one, so overrides
    // chained onto it land in the event that is fired.
    for (const FirebaseParams parameter : logger.ParamsList()) {
        logger.AddParameter(parameter, DefaultValue(parameter));
    }
    return logger;
}

// Each default is text, even for Double parameters, because AddParameter does the parsing. A
// default for a Double parameter must therefore read as a number, or the log call throws.
std::string FirebaseAnalyticService::DefaultValue(FirebaseParams parameter) const {
    switch (parameter) {
    case FirebaseParams::Korvane_level_id:
        return std::to_string(_userDatabaseProvider->CurrentLevel());
    case FirebaseParams::Korvane_level_max:
        return LevelMax();
    case FirebaseParams::Korvane_days:
        return _firebasePrefs.PlayDays();
    case FirebaseParams::Korvane_hint:
        return GameplayData::GetBoosterUsageOnLevel();
    case FirebaseParams::Korvane_continue:
        return std::string(ToString(GameplayData::GetContinueType()));
    case FirebaseParams::Korvane_stars:
        return std::to_string(GameplayData::Stars());
    case FirebaseParams::Korvane_cell:
        return std::string(ToString(GameplayData::GetCellType()));
    case FirebaseParams::Korvane_claim_type:
        return std::string(ClaimTypeName(ClaimType::rewarded));
    case FirebaseParams::Korvane_time:
        return std::to_string(_firebasePrefs.TimeOnLevel(_timeOnLevel));
    case FirebaseParams::Korvane_inter_time:
        return "0";
    // These have no source here and fall through to the placeholder; a log method has to supply
    // the real value.
    case FirebaseParams::Korvane_step:
    case FirebaseParams::Korvane_daily_id:
        break;
    }
    return std::string(CantFindValue);
}

// The last level in map order that has stars; "0" before any.
std::string FirebaseAnalyticService::LevelMax() const {
    // Searching from the back gives the furthest completed level even when earlier ones were left
    // out: stars of 3, 0, 2, 0 give the third record's levelID. It goes by position, not by the
    // largest ID.
    const auto& levels = _userDatabaseProvider->LevelMapDates();
    const auto last =
        std::find_if(levels.rbegin(), levels.rend(),
                     [](const DataManagementService::LevelMapData& level) { return level.starsCount != 0; });
    return last == levels.rend() ? "0" : std::to_string(last->levelID);
}

} // namespace Services::FirebaseService

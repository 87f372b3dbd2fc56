#pragma once

#include "engine/core/DateTime.h"
#include "engine/services/IAnalyticsClient.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/FirebaseService/EventLogger.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/Services/FirebaseService/IInterstitialLogger.h"
#include "game/Services/ServicePtr.h"

#include <map>
#include <string>

namespace Services::DataManagementService {
class IUserDatabaseProvider;
}

namespace Services::FirebaseService {

class IFirebasePrefs;

// Fills each event from the game's state (saved progress, the current level's facts, the install date),
// lays the caller's values over that and hands it to the analytics client. Events asked for before
// Initialization are dropped.
class FirebaseAnalyticService final : public IAnalyticService, public IInterstitialLogger {
public:
    static constexpr std::string_view CantFindValue = "CANT FIND VALUE";

    // The prefs and the client outlive the service; the client is null when the game has none.
    FirebaseAnalyticService(const IFirebasePrefs& firebasePrefs,
                            ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
                            Engine::IAnalyticsClient* client);

    void Initialization() override;

    void LogStartLevel() override;
    void LogFinishLevel() override;
    void LogTutorialStep(std::string_view step) override;
    void LogDailyReward(Helpers::ClaimType claimType, int day) override;
    void LogGift(Helpers::ClaimType claimType) override;
    void LogContinue() override;
    void LogShopCoins() override;
    void LogInterstitial(int time) override;

private:
    void RegisterParameters();
    // The event's logger with every registered parameter set to its value of this moment.
    EventLogger& SetEventParams(FirebaseEvents event);
    [[nodiscard]] std::string DefaultValue(FirebaseParams parameter) const;
    [[nodiscard]] std::string LevelMax() const;

    const IFirebasePrefs& _firebasePrefs;
    ServicePtr<DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    Engine::IAnalyticsClient* _client;
    DataManagementService::IUserDatabaseProvider* _userDatabaseProvider = nullptr;
    std::map<FirebaseEvents, EventLogger> _firebaseEvents;
    Engine::DateTime _timeOnLevel;
    bool _isInit = false;
};

} // namespace Services::FirebaseService

#include "game/Services/ExtraCellService/ExtraCellPrefs.h"

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <string>

namespace Services::ExtraCellService {

void ExtraCellPrefs::SetTimer() {
    Engine::PlayerPrefs::SetString(RewardTimeKey, Engine::DateTime::Now().ToString());
}

ExtraCellPrefs::RewardTimer ExtraCellPrefs::GetRewardTimer() const {
    if (!Engine::PlayerPrefs::HasKey(RewardTimeKey)) {
        return {};
    }
    const std::string stored = Engine::PlayerPrefs::GetString(RewardTimeKey);
    const auto moment = Engine::DateTime::Parse(stored);
    if (!moment) {
        Engine::Debug::LogError("ExtraCellTimer '" + stored + "' is not a moment: " + moment.error());
        Engine::PlayerPrefs::DeleteKey(RewardTimeKey);
        return {};
    }
    // The stored local time is compared in UTC, so that a change of daylight saving time moves nothing.
    const Engine::DateTime storedUtc = *moment - Engine::LocalUtcOffset(*moment);
    const double elapsed = (Engine::DateTime::UtcNow() - storedUtc).TotalSeconds();
    if (elapsed < 0.0) {
        return {true, 0.0};
    }
    return {true, TimeToFinishedSeconds - elapsed};
}

} // namespace Services::ExtraCellService

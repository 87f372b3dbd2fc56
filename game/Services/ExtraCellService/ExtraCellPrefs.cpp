/*
 * Stores one moment in the preferences and turns the time passed since then into seconds left.
 */
#include "game/Services/ExtraCellService/ExtraCellPrefs.h"

#include "engine/core/DateTime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Tools/StoredMoment.h"

namespace Services::ExtraCellService {

void ExtraCellPrefs::SetTimer() {
    Engine::PlayerPrefs::SetString(RewardTimeKey, Engine::DateTime::Now().ToString());
}

ExtraCellPrefs::RewardTimer ExtraCellPrefs::GetRewardTimer() const {
    const auto elapsed = Tools::SecondsSinceStoredMoment(RewardTimeKey);
    if (!elapsed) {
        return {};
    }
    if (*elapsed < 0.0) {
        return {true, 0.0};
    }
    // After 150 seconds 450 are left; after 700 the result is -100, still with found set.
    return {true, TimeToFinishedSeconds - *elapsed};
}

} // namespace Services::ExtraCellService

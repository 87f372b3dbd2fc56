/*
 * Turns a local time kept in the preferences into the seconds elapsed since then.
 */
#include "game/Tools/StoredMoment.h"

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <string>

namespace Tools {

std::optional<double> SecondsSinceStoredMoment(std::string_view key) {
    if (!Engine::PlayerPrefs::HasKey(key)) {
        return std::nullopt;
    }
    const std::string stored = Engine::PlayerPrefs::GetString(key);
    const auto moment = Engine::DateTime::Parse(stored);
    if (!moment) {
        Engine::Debug::LogError(std::string(key) + " '" + stored + "' is not a moment: " + moment.error());
        // With the key gone, the next call stops at the HasKey check instead of logging the same
        // text again.
        Engine::PlayerPrefs::DeleteKey(key);
        return std::nullopt;
    }
    // The offset is the one in force at the stored moment: 15:00 at two hours ahead of UTC becomes
    // 13:00.
    const Engine::DateTime storedUtc = *moment - Engine::LocalUtcOffset(*moment);
    return (Engine::DateTime::UtcNow() - storedUtc).TotalSeconds();
}

} // namespace Tools

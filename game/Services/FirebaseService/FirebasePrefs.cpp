#include "game/Services/FirebaseService/FirebasePrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <limits>

namespace Services::FirebaseService {

using Engine::DateTime;
using Engine::PlayerPrefs;
using Engine::TimeSpan;

FirebasePrefs::FirebasePrefs() {
    const std::string stored = PlayerPrefs::GetString(InstallKey);
    if (!stored.empty()) {
        if (DateTime::Parse(stored)) {
            return;
        }
        // An unreadable date would report day 0 for the rest of the installation.
        Engine::Debug::LogWarning("The install date \"" + stored + "\" is unreadable; counting from now");
    }
    PlayerPrefs::SetString(InstallKey, DateTime::Now().ToString());
}

// Counted from the stored text, to the second, as every later run reads it.
std::string FirebasePrefs::PlayDays() const {
    const auto installed = DateTime::Parse(PlayerPrefs::GetString(InstallKey));
    return installed ? std::to_string((DateTime::Now() - *installed).Days()) : "0";
}

std::int32_t FirebasePrefs::TimeOnLevel(DateTime start) const {
    const std::int64_t seconds = (DateTime::Now() - start).Ticks() / TimeSpan::TicksPerSecond;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        seconds, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace Services::FirebaseService

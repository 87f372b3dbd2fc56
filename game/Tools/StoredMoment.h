#pragma once

#include <optional>
#include <string_view>

namespace Tools {

// Seconds from a local time stored under the preference key (in the form "dd.MM.yyyy HH:mm:ss") to now,
// counted in UTC so that a change of daylight saving time moves nothing; negative when the stored moment lies
// ahead (the clock was set back). Nothing when the key is absent; a text that does not read is logged and
// forgotten, and counts as absent.
[[nodiscard]] std::optional<double> SecondsSinceStoredMoment(std::string_view key);

} // namespace Tools

#pragma once

#include <string_view>

namespace Services::FirebaseService::Helpers {

// How a reward was claimed, as analytics reports it (not the daily reward's own claim kinds).
enum class ClaimType { normal = 0, rewarded = 1 };

// "normal" or "rewarded", the text sent with the event.
[[nodiscard]] constexpr std::string_view ClaimTypeName(ClaimType type) {
    return type == ClaimType::rewarded ? "rewarded" : "normal";
}

} // namespace Services::FirebaseService::Helpers

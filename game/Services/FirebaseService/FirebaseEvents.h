#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Services::FirebaseService {

// The kinds of analytics events; the member's name is the event's name.
enum class FirebaseEvents : std::int32_t {
    Korvane_START = 0,
    Korvane_FINISH = 1,
    Korvane_INTERSTITIAL = 2,
    Korvane_TUTORIAL = 3,
    Korvane_DAILY = 4,
    Korvane_Gift = 5,
    Korvane_CONTINUE = 6,
    Korvane_SHOPCOINS = 7
};

// Every kind, in value order.
inline constexpr std::array<FirebaseEvents, 8> AllFirebaseEvents{
    FirebaseEvents::Korvane_START,    FirebaseEvents::Korvane_FINISH,   FirebaseEvents::Korvane_INTERSTITIAL,
    FirebaseEvents::Korvane_TUTORIAL, FirebaseEvents::Korvane_DAILY,    FirebaseEvents::Korvane_Gift,
    FirebaseEvents::Korvane_CONTINUE, FirebaseEvents::Korvane_SHOPCOINS};

// The member's name; empty for a value without one.
[[nodiscard]] std::string_view ToString(FirebaseEvents value);

} // namespace Services::FirebaseService

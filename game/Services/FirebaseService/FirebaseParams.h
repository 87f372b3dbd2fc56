#pragma once

#include <cstdint>
#include <string_view>

namespace Services::FirebaseService {

// The parameters of analytics events; the member's name is the parameter's name.
enum class FirebaseParams : std::int32_t {
    Korvane_level_id = 0,
    Korvane_level_max = 1,
    Korvane_days = 2,
    Korvane_hint = 3,
    Korvane_continue = 4,
    Korvane_stars = 5,
    Korvane_cell = 6,
    Korvane_claim_type = 7,
    Korvane_step = 8,
    Korvane_daily_id = 9,
    Korvane_time = 10,
    Korvane_inter_time = 11
};

// The member's name; empty for a value without one.
[[nodiscard]] std::string_view ToString(FirebaseParams value);

} // namespace Services::FirebaseService

/*
 * Maps an event parameter to the text of its name, with one case for each member of the enum. The
 * views refer to string literals, so they stay valid for the whole run and callers may keep them
 * without copying.
 */
#include "game/Services/FirebaseService/FirebaseParams.h"

namespace Services::FirebaseService {

std::string_view ToString(FirebaseParams value) {
    switch (value) {
    case FirebaseParams::Korvane_level_id:
        return "Korvane_level_id";
    case FirebaseParams::Korvane_level_max:
        return "Korvane_level_max";
    case FirebaseParams::Korvane_days:
        return "Korvane_days";
    case FirebaseParams::Korvane_hint:
        return "Korvane_hint";
    case FirebaseParams::Korvane_continue:
        return "Korvane_continue";
    case FirebaseParams::Korvane_stars:
        return "Korvane_stars";
    case FirebaseParams::Korvane_cell:
        return "Korvane_cell";
    case FirebaseParams::Korvane_claim_type:
        return "Korvane_claim_type";
    case FirebaseParams::Korvane_step:
        return "Korvane_step";
    case FirebaseParams::Korvane_daily_id:
        return "Korvane_daily_id";
    case FirebaseParams::Korvane_time:
        return "Korvane_time";
    case FirebaseParams::Korvane_inter_time:
        return "Korvane_inter_time";
    }
    // Members run from 0 to 11, so only a cast number outside that range, such as 12, ends here.
    return {};
}

} // namespace Services::FirebaseService

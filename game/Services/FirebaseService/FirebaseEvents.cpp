/*
 * Maps an event kind to the text of its name. The switch has no default label, so a compiler
 * warning for unhandled enumerators can point out a kind added without its case.
 */
#include "game/Services/FirebaseService/FirebaseEvents.h"

namespace Services::FirebaseService {

std::string_view ToString(FirebaseEvents value) {
    switch (value) {
    case FirebaseEvents::Korvane_START:
        return "Korvane_START";
    case FirebaseEvents::Korvane_FINISH:
        return "Korvane_FINISH";
    case FirebaseEvents::Korvane_INTERSTITIAL:
        return "Korvane_INTERSTITIAL";
    case FirebaseEvents::Korvane_TUTORIAL:
        return "Korvane_TUTORIAL";
    case FirebaseEvents::Korvane_DAILY:
        return "Korvane_DAILY";
    case FirebaseEvents::Korvane_Gift:
        return "Korvane_Gift";
    case FirebaseEvents::Korvane_CONTINUE:
        return "Korvane_CONTINUE";
    case FirebaseEvents::Korvane_SHOPCOINS:
        return "Korvane_SHOPCOINS";
    }
    // Reached only by a number cast to the enum without a member, such as 8.
    return {};
}

} // namespace Services::FirebaseService

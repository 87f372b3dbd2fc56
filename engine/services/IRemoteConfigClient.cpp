/*
 * Turns a dependency status into its enumerator's name for log lines.
 */
#include "engine/services/IRemoteConfigClient.h"

namespace Engine {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new one lacks a case.
    return "UnavailableOther";
}

} // namespace Engine

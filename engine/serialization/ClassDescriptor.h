#pragma once

#include "engine/serialization/MemberDescriptor.h"

#include <string>
#include <vector>

namespace Engine::Serialization {

// A class as the stream records it: name, assembly and members in declaration order.
struct ClassDescriptor {
    std::string fullName; // namespace and class: "Services.DataManagementService.BoosterDataContainer"
    std::string library;  // assembly display name; empty for a class of the runtime itself
    std::vector<MemberDescriptor> members;
    std::vector<std::string> bases; // classes and interfaces (full names) it may be held as
    bool isAbstract = false;        // only ever a declared type, never an object in a stream
};

} // namespace Engine::Serialization

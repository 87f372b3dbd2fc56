/*
 * Finds and replaces members by a linear search, keeping them in the order in which they were
 * added.
 */
#include "engine/serialization/NrbfObject.h"

namespace Engine::Serialization {

// Replacing keeps the member's place; a new name goes to the end, which may reallocate and
// invalidate pointers that Find returned earlier.
NrbfObject& NrbfObject::Set(std::string name, NrbfValue value) {
    if (NrbfValue* existing = Find(name)) {
        *existing = std::move(value);
    } else {
        _members.push_back(NrbfMember{std::move(name), std::move(value)});
    }
    return *this;
}

const NrbfValue* NrbfObject::Find(std::string_view name) const {
    for (const NrbfMember& member : _members) {
        if (member.name == name) {
            return &member.value;
        }
    }
    return nullptr;
}

NrbfValue* NrbfObject::Find(std::string_view name) {
    for (NrbfMember& member : _members) {
        if (member.name == name) {
            return &member.value;
        }
    }
    return nullptr;
}

} // namespace Engine::Serialization

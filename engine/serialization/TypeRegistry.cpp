/*
 * Stores class and enumeration descriptors by full name and answers whether one class may stand in
 * for another. Each index maps a name to a position in a deque, which the Find methods turn into a
 * pointer, or null for an unknown name. IsAssignable walks base names through FindClass.
 */
#include "engine/serialization/TypeRegistry.h"

#include <cassert>
#include <set>
#include <vector>

namespace Engine::Serialization {

ClassDescriptor& TypeRegistry::AddClass(ClassDescriptor descriptor) {
    assert(!_classIndex.contains(descriptor.fullName) && !_enumIndex.contains(descriptor.fullName) &&
           "a type name is registered twice");
    // The index entry comes first: size() is the position the descriptor is about to take, and its
    // name is read before the move empties it.
    _classIndex.emplace(descriptor.fullName, _classes.size());
    return _classes.emplace_back(std::move(descriptor));
}

const EnumDescriptor& TypeRegistry::AddEnum(EnumDescriptor descriptor) {
    assert(!_classIndex.contains(descriptor.fullName) && !_enumIndex.contains(descriptor.fullName) &&
           "a type name is registered twice");
    _enumIndex.emplace(descriptor.fullName, _enums.size());
    return _enums.emplace_back(std::move(descriptor));
}

const ClassDescriptor* TypeRegistry::FindClass(std::string_view fullName) const {
    const auto it = _classIndex.find(fullName);
    return it == _classIndex.end() ? nullptr : &_classes[it->second];
}

ClassDescriptor* TypeRegistry::FindClass(std::string_view fullName) {
    const auto it = _classIndex.find(fullName);
    return it == _classIndex.end() ? nullptr : &_classes[it->second];
}

const EnumDescriptor* TypeRegistry::FindEnum(std::string_view fullName) const {
    const auto it = _enumIndex.find(fullName);
    return it == _enumIndex.end() ? nullptr : &_enums[it->second];
}

bool TypeRegistry::IsAssignable(std::string_view actual, std::string_view declared) const {
    if (actual == declared) {
        return true; // the common case, without the walk below
    }
    std::vector<std::string_view> pending{actual};
    std::set<std::string_view> seen;
    while (!pending.empty()) {
        const std::string_view name = pending.back();
        pending.pop_back();
        if (name == declared) {
            return true;
        }
        // Stops a base shared by two branches, or a cycle, from being walked again.
        if (!seen.insert(name).second) {
            continue;
        }
        // A name that is not registered ends its branch, yet it was already compared above, so an
        // unregistered base still matches.
        if (const ClassDescriptor* descriptor = FindClass(name)) {
            pending.insert(pending.end(), descriptor->bases.begin(), descriptor->bases.end());
        }
    }
    return false;
}

} // namespace Engine::Serialization

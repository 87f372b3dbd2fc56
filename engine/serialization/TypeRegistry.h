#pragma once

#include "engine/serialization/ClassDescriptor.h"
#include "engine/serialization/EnumDescriptor.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine::Serialization {

// The classes and enumerations a stream may contain. Descriptors keep their addresses for the
// registry's lifetime, so a binding may hold on to the one it fills.
class TypeRegistry {
public:
    // A name may be registered once, as a class or as an enumeration.
    ClassDescriptor& AddClass(ClassDescriptor descriptor);
    const EnumDescriptor& AddEnum(EnumDescriptor descriptor);

    const ClassDescriptor* FindClass(std::string_view fullName) const;
    ClassDescriptor* FindClass(std::string_view fullName);
    const EnumDescriptor* FindEnum(std::string_view fullName) const;

    // True when an object of class `actual` may be held where `declared` is expected: the same
    // class, or `declared` is among its bases (followed through registered classes).
    bool IsAssignable(std::string_view actual, std::string_view declared) const;

private:
    std::deque<ClassDescriptor> _classes;
    std::deque<EnumDescriptor> _enums;
    // Hashed: the names share long namespace prefixes, which an ordered index compares again and again.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;
    NameIndex _classIndex;
    NameIndex _enumIndex;
};

} // namespace Engine::Serialization

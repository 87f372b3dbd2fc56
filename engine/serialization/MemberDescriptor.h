#pragma once

#include <cstdint>
#include <string>

namespace Engine::Serialization {

enum class MemberKind : std::uint8_t {
    Int32,      // System.Int32
    Boolean,    // System.Boolean
    Single,     // System.Single
    String,     // System.String
    Enum,       // an enumeration stored as Int32; typeName is the enum's full name
    Object,     // an instance of a registered class; typeName is the declared class
    StringList, // System.Collections.Generic.List`1 of System.String
    Int32List,  // System.Collections.Generic.List`1 of System.Int32
    ObjectList, // System.Collections.Generic.List`1 of a registered class; typeName is the element class
};

// One field as the stream records it.
struct MemberDescriptor {
    // The name written for the field: "levelId" for a field, "<State>k__BackingField" for an
    // auto-property, "Base+field" for a private field of a base class.
    std::string recordedName;
    MemberKind kind = MemberKind::Int32;
    std::string typeName;
    bool nullable = true;         // String, Object and lists: the member may hold null
    bool elementsNullable = true; // StringList and ObjectList: elements may be null
};

} // namespace Engine::Serialization

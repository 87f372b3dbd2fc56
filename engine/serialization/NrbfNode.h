#pragma once

#include "engine/serialization/NrbfFormat.h"
#include "engine/serialization/PrimitiveValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Serialization {

// Class metadata as a stream records it; shared by every object of that class.
struct NrbfClassInfo {
    std::string name;
    std::string library; // empty for a system class
    std::vector<std::string> memberNames;
};

// Shape and element type of an array record.
struct NrbfArrayInfo {
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds; // empty unless an offset array type
    BinaryType elementType = BinaryType::Object;
    PrimitiveType elementPrimitive = PrimitiveType::Null; // Primitive and PrimitiveArray elements
    std::string elementTypeName;                          // SystemClass and Class elements
    std::string elementLibrary;                           // Class elements
};

// A stream decoded without any registration: references are resolved, so the root node holds the
// whole graph as a tree. A shared object appears once under each of its owners.
struct NrbfNode {
    enum class Kind : std::uint8_t { Null, Primitive, String, Object, Array };

    Kind kind = Kind::Null;
    std::size_t offset = 0; // where the value, or the record defining the object, starts
    std::int32_t id = 0;    // the object id of a String, Object or Array
    PrimitiveValue primitive;
    std::string text;
    std::shared_ptr<const NrbfClassInfo> classInfo; // Object
    std::shared_ptr<const NrbfArrayInfo> arrayInfo; // Array
    std::vector<NrbfNode> children;                 // Object members in record order, Array elements

    // The member of an Object by its recorded name; nullptr if absent.
    const NrbfNode* Member(std::string_view name) const;
    // A short description for messages: "Int32", "string", "object Sample.Entry", "null"...
    std::string Describe() const;
};

} // namespace Engine::Serialization

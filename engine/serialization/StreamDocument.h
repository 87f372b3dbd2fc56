#pragma once

#include "engine/serialization/NrbfNode.h"
#include "engine/serialization/PrimitiveValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::Serialization {

// One member or element slot of a parsed record.
struct StreamSlot {
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Kind kind = Kind::Null;
    std::size_t offset = 0;
    std::int32_t referenceId = 0; // Reference: the id it names
    std::size_t target = 0;       // Reference: index of the definition, once resolved
    PrimitiveValue primitive;
};

// An object, array or string that a record defines, with its slots still unresolved references.
struct StreamDefinition {
    NrbfNode::Kind kind = NrbfNode::Kind::Object; // Object, Array or String
    std::int32_t id = 0;
    std::size_t offset = 0;
    std::shared_ptr<const NrbfClassInfo> classInfo;
    std::shared_ptr<const NrbfArrayInfo> arrayInfo;
    std::string text;
    std::vector<StreamSlot> slots;
};

// The records of one stream, flat, in the order they appeared; references resolved to indices.
struct StreamDocument {
    std::int32_t rootId = 0;
    std::size_t rootIndex = 0;
    std::vector<StreamDefinition> definitions;
    std::unordered_map<std::int32_t, std::size_t> indexById;
};

} // namespace Engine::Serialization

/*
 * Looks up an object's member by name and words a node's kind for messages. Both tolerate an
 * object without class info.
 */
#include "engine/serialization/NrbfNode.h"

namespace Engine::Serialization {

const NrbfNode* NrbfNode::Member(std::string_view name) const {
    if (kind != Kind::Object || !classInfo) {
        return nullptr;
    }
    // Stops at the shorter of the two lists, so a name without a child is never indexed. The first
    // of equal names wins.
    for (std::size_t i = 0; i < classInfo->memberNames.size() && i < children.size(); ++i) {
        if (classInfo->memberNames[i] == name) {
            return &children[i];
        }
    }
    return nullptr;
}

std::string NrbfNode::Describe() const {
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Primitive:
        return std::string(PrimitiveTypeName(primitive.type));
    case Kind::String:
        return "string";
    case Kind::Object:
        return "object " + (classInfo ? classInfo->name : std::string());
    case Kind::Array:
        return "array";
    }
    return "value";
}

} // namespace Engine::Serialization

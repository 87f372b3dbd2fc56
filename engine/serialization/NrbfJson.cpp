/*
 * Converts a decoded tree to JSON by recursing from the given node into its children. Primitives
 * go through PrimitiveJson, which hands floating-point values to FloatJson; objects are first
 * offered to ListItems, so that a well-formed list is shown by its elements and not by its
 * internal fields. The ordered JSON type keeps members in the order in which the stream recorded
 * them.
 */
#include "engine/serialization/NrbfJson.h"

#include "engine/serialization/TypeNames.h"

#include <cmath>

namespace Engine::Serialization {

namespace {

// JSON numbers cannot express NaN or infinity, so these become strings. A float arrives here
// widened to double, so 0.1f is printed with the digits of its double value, 0.10000000149011612.
nlohmann::ordered_json FloatJson(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return value;
}

nlohmann::ordered_json PrimitiveJson(const PrimitiveValue& primitive) {
    // Wrapped under the type name, because the bare number would look like an ordinary integer.
    if (primitive.type == PrimitiveType::DateTime || primitive.type == PrimitiveType::TimeSpan) {
        nlohmann::ordered_json wrapped = nlohmann::ordered_json::object();
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // The visitor is compiled for every alternative of the variant, so the other ones
                // need this branch to be discarded. If one of them were held, the object would
                // stay empty.
                if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t>) {
                    wrapped[std::string(PrimitiveTypeName(primitive.type))] = value;
                }
            },
            primitive.value);
        return wrapped;
    }
    // The explicit return type is needed because the branches return different types, and a
    // visitor must return the same type for every alternative.
    return std::visit(
        [](const auto& value) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return FloatJson(value);
            } else {
                return value;
            }
        },
        primitive.value);
}

// The items of a well-formed List`1, or nullptr when the object is not one.
const NrbfNode* ListItems(const NrbfNode& node, std::size_t& size) {
    // Needs a node with class info, which is why ToJson calls it for objects alone. On nullptr
    // `size` is left untouched, and the caller shows the object with its plain members instead.
    if (!IsListTypeName(node.classInfo->name)) {
        return nullptr;
    }
    const NrbfNode* items = node.Member("_items");
    const NrbfNode* count = node.Member("_size");
    if (items == nullptr || count == nullptr || items->kind != NrbfNode::Kind::Array ||
        count->kind != NrbfNode::Kind::Primitive) {
        return nullptr;
    }
    const auto value = count->primitive.AsInt32();
    // Bounds the caller's loop: with four slots in _items, a _size of 0 to 4 is accepted, while 5
    // or -1 makes the object not a list.
    if (!value || *value < 0 || static_cast<std::size_t>(*value) > items->children.size()) {
        return nullptr;
    }
    size = static_cast<std::size_t>(*value);
    return items;
}

} // namespace

nlohmann::ordered_json NrbfJson::ToJson(const NrbfNode& node) {
    switch (node.kind) {
    case NrbfNode::Kind::Null:
        return nullptr;
    case NrbfNode::Kind::Primitive:
        return PrimitiveJson(node.primitive);
    case NrbfNode::Kind::String:
        return node.text;
    case NrbfNode::Kind::Object: {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        object["class"] = node.classInfo->name;
        std::size_t size = 0;
        if (const NrbfNode* items = ListItems(node, size)) {
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            // Slots from _size onwards are the list's spare capacity and are left out.
            for (std::size_t i = 0; i < size; ++i) {
                array.push_back(ToJson(items->children[i]));
            }
            object["items"] = std::move(array);
            return object;
        }
        if (!node.classInfo->library.empty()) {
            object["library"] = node.classInfo->library;
        }
        nlohmann::ordered_json members = nlohmann::ordered_json::object();
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            // Names and children are paired by position, so the class must have at least as many
            // names as the object has children.
            members[node.classInfo->memberNames[i]] = ToJson(node.children[i]);
        }
        object["members"] = std::move(members);
        return object;
    }
    case NrbfNode::Kind::Array: {
        nlohmann::ordered_json items = nlohmann::ordered_json::array();
        for (const NrbfNode& child : node.children) {
            items.push_back(ToJson(child));
        }
        const NrbfArrayInfo& info = *node.arrayInfo;
        // An offset array has lower bounds recorded, so it takes the longer form even when its
        // single bound is 0.
        if (info.lengths.size() == 1 && info.lowerBounds.empty()) {
            return items;
        }
        // A 2 by 3 array keeps its items in one flat list, and "lengths" holds [2, 3] for a reader
        // to split it by.
        return nlohmann::ordered_json{
            {"lengths", info.lengths}, {"lowerBounds", info.lowerBounds}, {"items", std::move(items)}};
    }
    }
    return nullptr;
}

} // namespace Engine::Serialization

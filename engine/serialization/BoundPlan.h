#pragma once

#include "engine/serialization/ClassDescriptor.h"
#include "engine/serialization/EnumDescriptor.h"
#include "engine/serialization/MemberDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

// What the direct reader and writer know of a bound C++ type without its template: where each field lies in
// an object and how to reach what the field holds. Made by ClassBinding::Bind and Schema::AddSubclass.
namespace Engine::Serialization {

struct ClassPlan;

// One class that a std::unique_ptr<B> may hold.
struct HeldChoice {
    const ClassPlan* plan = nullptr;
    void* (*make)(void* slot) = nullptr; // puts a new object of the class in the pointer `slot`; gives it
};

// The classes a std::unique_ptr<B> may hold, by full name.
struct HeldTypes {
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, HeldChoice, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::type_index, const ClassPlan*> byType;
};

struct FieldPlan {
    MemberKind kind = MemberKind::Int32;
    // String: the field is a std::optional<std::string>, else a std::string. Object: a std::unique_ptr.
    bool nullable = false;
    bool elementsNullable = false;
    std::size_t offset = 0; // of the field from the start of its object
    void (*setEnum)(void* field, std::int32_t value) = nullptr;
    std::int32_t (*getEnum)(const void* field) = nullptr;
    // Object by value, and ObjectList of values: the class, exactly.
    const ClassPlan* objectPlan = nullptr;
    // Object by pointer, and ObjectList of pointers: the classes it may hold.
    const HeldTypes* held = nullptr;
    void (*clearHeld)(void* slot) = nullptr;
    // The object a pointer slot holds (nullptr when empty), from its start, and its dynamic type.
    const void* (*heldObject)(const void* slot, std::type_index& type) = nullptr;
    // ObjectList: empties the vector, makes it `count` default elements and gives the first.
    void* (*resizeObjects)(void* list, std::size_t count) = nullptr;
    // ObjectList: the vector's element count and first element.
    std::size_t (*countObjects)(const void* list, const void** first) = nullptr;
    std::size_t elementSize = 0;
    // For the writer: the enum's descriptor; the declared class of an object or of a list's elements; the
    // recorded class name of a list.
    const EnumDescriptor* enumDescriptor = nullptr;
    const ClassDescriptor* declared = nullptr;
    std::string listTypeName;
};

struct ClassPlan {
    const ClassDescriptor* descriptor = nullptr;
    std::vector<FieldPlan> fields; // in the descriptor's member order
};

} // namespace Engine::Serialization

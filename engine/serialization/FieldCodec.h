/*
 * Converts C++ fields to and from NrbfValue and prepares the plans that let fields be read and
 * written through plain pointers. The compiler picks a FieldCodec by field type: Describe gives
 * the member's descriptor, Encode builds a value and Decode checks and stores one. Codecs for
 * classes, pointers and lists call the schema's bindings, which call codecs again for their
 * fields, so a nested graph is handled by recursion. PlanField and DescribeForWriter are the other
 * half: they run when a field is bound and leave type-erased functions and descriptors in its
 * FieldPlan.
 */
#pragma once

#include "engine/serialization/BoundPlan.h"
#include "engine/serialization/MemberDescriptor.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfFormat.h"
#include "engine/serialization/NrbfObject.h"
#include "engine/serialization/NrbfValue.h"
#include "engine/serialization/Schema.h"
#include "engine/serialization/TypeNames.h"
#include "engine/serialization/TypeRegistry.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <type_traits>
#include <typeindex>
#include <vector>

// How each C++ field type maps onto a member of the stream: its descriptor, and the conversion to
// and from NrbfValue. A field of a type without a codec does not compile.
namespace Engine::Serialization {

// False unless the specialization below matches. The parameter pack lets it match templates with
// defaulted parameters too, such as the allocator of std::vector or the deleter of
// std::unique_ptr.
template <typename T, template <typename...> class Template>
inline constexpr bool kIsSpecializationOf = false;
template <template <typename...> class Template, typename... Args>
inline constexpr bool kIsSpecializationOf<Template<Args...>, Template> = true;

// A class bound with Schema::Class, held by value.
template <typename C>
concept BoundClass =
    std::is_class_v<C> && !std::same_as<C, std::string> && !kIsSpecializationOf<C, std::vector> &&
    !kIsSpecializationOf<C, std::optional> && !kIsSpecializationOf<C, std::unique_ptr>;

template <typename F>
struct FieldCodec;

namespace Codec {

// The two flags default to false, so a codec that allows null has to say so: nullable speaks of
// the member itself, elementsNullable of the items in a list.
inline MemberDescriptor Member(std::string name, MemberKind kind, std::string typeName = {},
                               bool nullable = false, bool elementsNullable = false) {
    return MemberDescriptor{std::move(name), kind, std::move(typeName), nullable, elementsNullable};
}

// Returns the error already wrapped as unexpected, so a Decode of any result type can return it
// directly.
inline tl::unexpected<NrbfError> Mismatch(std::string_view expected, std::size_t offset) {
    return tl::unexpected(NrbfError{"expected " + std::string(expected), offset});
}

// Compares class names before decoding. A subclass is refused too, because a C held by value has
// no room for the members a subclass adds.
template <BoundClass C>
tl::expected<void, NrbfError> DecodeExact(const Schema& schema, const NrbfObject& object, C& out) {
    if (object.ClassName() != schema.ClassName<C>()) {
        return tl::unexpected(NrbfError{"an object of class " + object.ClassName() + " where exactly a " +
                                            schema.ClassName<C>() + " is expected",
                                        object.SourceOffset()});
    }
    return schema.BindingOf<C>().Decode(object, out);
}

// Shared by the types that NrbfValue holds as they are, so encoding is a plain wrap and decoding a
// typed lookup.
template <typename F, MemberKind Kind>
struct Scalar {
    static MemberDescriptor Describe(const Schema&, std::string name) {
        return Member(std::move(name), Kind);
    }
    static tl::expected<NrbfValue, NrbfError> Encode(const Schema&, const F& value) {
        return NrbfValue(value);
    }
    static tl::expected<void, NrbfError> Decode(const Schema&, const NrbfValue& value, F& out,
                                                std::size_t offset) {
        // Get gives null when the value holds another type. Nothing is converted: an Int32 in the
        // stream does not fill a float field.
        const F* held = value.Get<F>();
        if (held == nullptr) {
            return Mismatch(Kind == MemberKind::String ? "a string" : "a primitive value", offset);
        }
        out = *held;
        return {};
    }
};

} // namespace Codec

template <>
struct FieldCodec<std::int32_t> : Codec::Scalar<std::int32_t, MemberKind::Int32> {};
template <>
struct FieldCodec<bool> : Codec::Scalar<bool, MemberKind::Boolean> {};
template <>
struct FieldCodec<float> : Codec::Scalar<float, MemberKind::Single> {};
// Never null: a null string in a stream is an error at its offset; use std::optional to allow it.
template <>
struct FieldCodec<std::string> : Codec::Scalar<std::string, MemberKind::String> {};

// Unlike the plain string codec, this one marks the member nullable and maps an empty optional to
// a null value. An optional that holds an empty string is still written as a string, so the two
// stay distinct.
template <>
struct FieldCodec<std::optional<std::string>> {
    static MemberDescriptor Describe(const Schema&, std::string name) {
        return Codec::Member(std::move(name), MemberKind::String, {}, true);
    }
    static tl::expected<NrbfValue, NrbfError> Encode(const Schema&, const std::optional<std::string>& value) {
        return value ? NrbfValue(*value) : NrbfValue();
    }
    static tl::expected<void, NrbfError> Decode(const Schema&, const NrbfValue& value,
                                                std::optional<std::string>& out, std::size_t offset) {
        // Null is tested before the type, since a null value holds no string and would otherwise
        // be reported as a mismatch.
        if (value.IsNull()) {
            out.reset();
            return {};
        }
        const std::string* held = value.Get<std::string>();
        if (held == nullptr) {
            return Codec::Mismatch("a string", offset);
        }
        out = *held;
        return {};
    }
};

// An enum travels as its 32-bit number; only the descriptor carries the name of its type, so
// Encode and Decode need nothing from the schema.
template <typename E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static MemberDescriptor Describe(const Schema& schema, std::string name) {
        return Codec::Member(std::move(name), MemberKind::Enum, schema.EnumName<E>());
    }
    static tl::expected<NrbfValue, NrbfError> Encode(const Schema&, E value) {
        return NrbfValue(static_cast<std::int32_t>(value));
    }
    static tl::expected<void, NrbfError> Decode(const Schema&, const NrbfValue& value, E& out,
                                                std::size_t offset) {
        const std::int32_t* held = value.Get<std::int32_t>();
        if (held == nullptr) {
            return Codec::Mismatch("an enum value", offset);
        }
        // The number is not compared with the enumerators of E, so one that has no name there is
        // stored as a number all the same.
        out = static_cast<E>(*held);
        return {};
    }
};

// Held by value: never null, and exactly of class C.
template <typename C>
requires BoundClass<C>
struct FieldCodec<C> {
    static MemberDescriptor Describe(const Schema& schema, std::string name) {
        return Codec::Member(std::move(name), MemberKind::Object, schema.ClassName<C>());
    }
    static tl::expected<NrbfValue, NrbfError> Encode(const Schema& schema, const C& value) {
        // Encodes the whole nested object before the outer one goes on, so an error deep inside
        // comes back through each level.
        auto object = schema.BindingOf<C>().Encode(value);
        if (!object) {
            return tl::unexpected(object.error());
        }
        return NrbfValue(std::move(*object));
    }
    static tl::expected<void, NrbfError> Decode(const Schema& schema, const NrbfValue& value, C& out,
                                                std::size_t offset) {
        // A null value has no object either, so null ends in the same mismatch as a number or a
        // string would.
        const NrbfObject* object = value.Object();
        if (object == nullptr) {
            return Codec::Mismatch("an object", offset);
        }
        return Codec::DecodeExact(schema, *object, out);
    }
};

// Held by pointer: may be null, and may hold any class registered as a C.
template <typename C>
struct FieldCodec<std::unique_ptr<C>> {
    static MemberDescriptor Describe(const Schema& schema, std::string name) {
        return Codec::Member(std::move(name), MemberKind::Object, schema.ClassName<C>(), true);
    }
    static tl::expected<NrbfValue, NrbfError> Encode(const Schema& schema, const std::unique_ptr<C>& value) {
        if (!value) {
            return NrbfValue();
        }
        // EncodeHeld takes the place of a direct binding lookup because the object may be of a
        // subclass of C, whose members the binding of C does not know.
        auto object = schema.EncodeHeld<C>(*value);
        if (!object) {
            return tl::unexpected(object.error());
        }
        return NrbfValue(std::move(*object));
    }
    static tl::expected<void, NrbfError> Decode(const Schema& schema, const NrbfValue& value,
                                                std::unique_ptr<C>& out, std::size_t offset) {
        if (value.IsNull()) {
            out.reset();
            return {};
        }
        const NrbfObject* object = value.Object();
        if (object == nullptr) {
            return Codec::Mismatch("an object", offset);
        }
        // The new object is built apart and moved in only on success, so a failed decode leaves
        // the pointer in out as it was.
        auto held = schema.DecodeHeld<C>(*object);
        if (!held) {
            return tl::unexpected(held.error());
        }
        out = std::move(*held);
        return {};
    }
};

template <typename E>
struct FieldCodec<std::vector<E>> {
    // True for lists of pointers, whose items may be null or of a subclass; lists of bound classes
    // allow neither.
    static constexpr bool kHeld = kIsSpecializationOf<E, std::unique_ptr>;
    static_assert(std::same_as<E, std::int32_t> || std::same_as<E, std::string> || BoundClass<E> || kHeld,
                  "lists hold std::int32_t, std::string, bound classes or std::unique_ptr of them");

    // The element type picks the kind. Object lists also name the declared element class, and only
    // pointer lists set elementsNullable, the last argument.
    static MemberDescriptor Describe(const Schema& schema, std::string name) {
        if constexpr (std::same_as<E, std::int32_t>) {
            return Codec::Member(std::move(name), MemberKind::Int32List);
        } else if constexpr (std::same_as<E, std::string>) {
            return Codec::Member(std::move(name), MemberKind::StringList);
        } else if constexpr (kHeld) {
            return Codec::Member(std::move(name), MemberKind::ObjectList,
                                 schema.ClassName<typename E::element_type>(), false, true);
        } else {
            return Codec::Member(std::move(name), MemberKind::ObjectList, schema.ClassName<E>());
        }
    }

    static tl::expected<NrbfValue, NrbfError> Encode(const Schema& schema, const std::vector<E>& values) {
        NrbfList list;
        list.items.reserve(values.size());
        if constexpr (BoundClass<E>) {
            // One binding for every element: looking it up per element costs more than encoding it.
            const auto& binding = schema.BindingOf<E>();
            for (const E& value : values) {
                auto object = binding.Encode(value);
                if (!object) {
                    return tl::unexpected(object.error());
                }
                list.items.emplace_back(std::move(*object));
            }
            return NrbfValue(std::move(list));
        }
        // Reached by numbers, strings and pointers. A null pointer becomes a null item through its
        // codec, so the list keeps its length and the positions of its items.
        for (const E& value : values) {
            if constexpr (std::same_as<E, std::int32_t> || std::same_as<E, std::string>) {
                list.items.emplace_back(value);
            } else {
                auto item = FieldCodec<E>::Encode(schema, value);
                if (!item) {
                    return tl::unexpected(item.error());
                }
                list.items.push_back(std::move(*item));
            }
        }
        return NrbfValue(std::move(list));
    }

    static tl::expected<void, NrbfError> Decode(const Schema& schema, const NrbfValue& value,
                                                std::vector<E>& out, std::size_t offset) {
        const NrbfList* list = value.Get<NrbfList>();
        if (list == nullptr) {
            return Codec::Mismatch("a list", offset);
        }
        // Cleared only once the value has proved to be a list, so a mismatch above leaves out
        // untouched. A later failure leaves the elements decoded so far.
        out.clear();
        out.reserve(list->items.size());
        if constexpr (BoundClass<E>) {
            const auto& binding = schema.BindingOf<E>();
            // Fetched once, like the binding, and compared for each item in place of DecodeExact,
            // which would look up both again.
            const std::string& className = schema.ClassName<E>();
            for (const NrbfValue& item : list->items) {
                const NrbfObject* object = item.Object();
                if (object == nullptr) {
                    return Codec::Mismatch("an object", offset);
                }
                if (object->ClassName() != className) {
                    return Codec::DecodeExact(schema, *object, out.emplace_back()); // names the mismatch
                }
                // Decodes in place, into an element just added, which saves a move; on failure
                // that element stays in the list partly filled.
                if (auto decoded = binding.Decode(*object, out.emplace_back()); !decoded) {
                    return decoded;
                }
            }
            return {};
        }
        // Items get the offset passed in for the whole list, so a wrong number or string is
        // reported there and not at its own position.
        for (const NrbfValue& item : list->items) {
            E element{};
            if (auto decoded = FieldCodec<E>::Decode(schema, item, element, offset); !decoded) {
                return decoded;
            }
            // Moved, because a std::unique_ptr element cannot be copied.
            out.push_back(std::move(element));
        }
        return {};
    }
};

// The descriptors the writer needs of a field, found once.
inline void DescribeForWriter(const TypeRegistry& registry, const MemberDescriptor& member, FieldPlan& plan) {
    // Needs the kind and type name that Describe has set. The registry's descriptors are kept by
    // pointer, so they must stay in place as long as the plan is used.
    switch (member.kind) {
    case MemberKind::Enum:
        plan.enumDescriptor = registry.FindEnum(member.typeName);
        break;
    case MemberKind::Object:
        plan.declared = registry.FindClass(member.typeName);
        break;
    case MemberKind::StringList:
        plan.listTypeName = ListTypeName("System.String", kCoreLibrary);
        break;
    case MemberKind::Int32List:
        plan.listTypeName = ListTypeName("System.Int32", kCoreLibrary);
        break;
    case MemberKind::ObjectList:
        plan.declared = registry.FindClass(member.typeName);
        // With no descriptor found, declared stays null and the list type name is left as it was.
        if (plan.declared != nullptr) {
            const std::string& library = plan.declared->library;
            // Named after the declared element class, even when the items are of subclasses. An
            // empty library marks a class of the runtime, so the core library stands in for it.
            plan.listTypeName = ListTypeName(plan.declared->fullName,
                                             library.empty() ? std::string_view(kCoreLibrary) : library);
        }
        break;
    // Numbers, booleans and strings need no descriptor: their kind says enough.
    default:
        break;
    }
}

// The parts of a field's plan that depend on its C++ type (the rest comes from its descriptor).
template <typename F>
void PlanField(Schema& schema, FieldPlan& plan) {
    // The functions stored here take void pointers but cast them back to F, so they may only be
    // given the address of a field of exactly this type. Types with no branch, such as numbers,
    // strings and lists of them, leave the plan as it is.
    if constexpr (std::is_enum_v<F>) {
        plan.setEnum = [](void* field, std::int32_t value) {
            *static_cast<F*>(field) = static_cast<F>(value);
        };
        plan.getEnum = [](const void* field) {
            return static_cast<std::int32_t>(*static_cast<const F*>(field));
        };
    } else if constexpr (BoundClass<F>) {
        // Points at the other binding's plan and does not copy it, so fields bound to that class
        // later are seen here as well.
        plan.objectPlan = &schema.BindingOf<F>().Plan();
    } else if constexpr (kIsSpecializationOf<F, std::unique_ptr>) {
        using C = typename F::element_type;
        plan.held = &schema.HeldTypesOf<C>();
        // Sets the pointer in the slot to null and destroys the object it held.
        plan.clearHeld = [](void* slot) { static_cast<F*>(slot)->reset(); };
        // Gives the address of the held object and sets type to its class. For a null pointer it
        // returns null and leaves type unchanged, so test the result before using type.
        plan.heldObject = [](const void* slot, std::type_index& type) -> const void* {
            const C* held = static_cast<const F*>(slot)->get();
            if (held == nullptr) {
                return nullptr;
            }
            if constexpr (std::is_polymorphic_v<C>) {
                type = typeid(*held);
                // Plan offsets count from the start of the object's own class. If C is a second
                // base lying 8 bytes into the object, held points 8 bytes in, and this cast
                // returns to the start; without it each field would be sought 8 bytes too far.
                return dynamic_cast<const void*>(held); // the object as its own class lays it out
            } else {
                // Without virtual functions the class of the object cannot be asked at run time,
                // so the declared class is reported.
                type = typeid(C);
                return held;
            }
        };
    } else if constexpr (kIsSpecializationOf<F, std::vector>) {
        using E = typename F::value_type;
        if constexpr (BoundClass<E> || kIsSpecializationOf<E, std::unique_ptr>) {
            // Fills the same plan with what one element needs: objectPlan for bound classes, the
            // held functions for pointers. The member's kind, already set, tells that it is a
            // list. The recursion ends there, as neither element type leads back to this branch.
            PlanField<E>(schema, plan);
            // The distance between neighbours: element i lies at the first address plus i *
            // elementSize.
            plan.elementSize = sizeof(E);
            plan.resizeObjects = [](void* list, std::size_t count) -> void* {
                auto& elements = *static_cast<F*>(list);
                // Clearing first makes each element a fresh one; resize alone would keep old
                // elements and whatever they hold.
                elements.clear();
                elements.resize(count);
                // Valid until the list is next resized; for a count of zero it may be null and
                // must not be read.
                return elements.data();
            };
            // Returns the number of elements and puts the address of the first in *first. For
            // pointer lists that is the first slot, not the object it points to.
            plan.countObjects = [](const void* list, const void** first) {
                const auto& elements = *static_cast<const F*>(list);
                *first = elements.data();
                return elements.size();
            };
        }
    }
}

} // namespace Engine::Serialization

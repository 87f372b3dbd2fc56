/*
 * Ties the fields of a C++ class to the members of a stream class. Each Bind call records one
 * field three times: in the descriptor, in the plan for direct reading and writing, and as a pair
 * of closures that Encode and Decode run. The order of the Bind calls is therefore the order of
 * the members in all three. The conversion of a single field is left to FieldCodec, which comes
 * back here for fields that are bound classes themselves.
 */
#pragma once

#include "engine/serialization/BoundPlan.h"
#include "engine/serialization/ClassBindingBase.h"
#include "engine/serialization/ClassDescriptor.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfObject.h"
#include "engine/serialization/Schema.h"
#include "engine/serialization/TypeNames.h"

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tl/expected.hpp>
#include <type_traits>
#include <vector>

namespace Engine::Serialization {

template <typename F>
struct FieldCodec;

// The members of one C++ type, in the order the stream records them. Made by Schema::Class.
template <typename T>
class ClassBinding : public ClassBindingBase {
public:
    // Both references are kept, and the plan stores the descriptor's address, so schema and
    // descriptor must outlive the binding and stay where they are.
    ClassBinding(Schema& schema, ClassDescriptor& descriptor) : _schema(schema), _descriptor(descriptor) {
        _plan.descriptor = &descriptor;
    }

    // Binds a field (also one declared in a base of T) under the name the stream records for it.
    template <typename C, typename F>
    requires std::is_base_of_v<C, T> ClassBinding& Bind(F C::*field, std::string recordedName);

    // T may also be held where a B is declared (std::unique_ptr<B>, lists of B).
    template <typename B>
    requires std::is_base_of_v<B, T> ClassBinding& Base();

    tl::expected<std::unique_ptr<NrbfObject>, NrbfError> Encode(const T& value) const;
    tl::expected<void, NrbfError> Decode(const NrbfObject& object, T& out) const;
    // The members for the direct reader and writer.
    const ClassPlan& Plan() const { return _plan; }

private:
    struct Member {
        std::string name;
        std::function<tl::expected<NrbfValue, NrbfError>(const T&)> encode;
        std::function<tl::expected<void, NrbfError>(const NrbfValue&, T&, std::size_t)> decode;
    };

    Schema& _schema;
    ClassDescriptor& _descriptor;
    std::vector<Member> _members;
    ClassPlan _plan;
};

template <typename T>
template <typename C, typename F>
requires std::is_base_of_v<C, T> ClassBinding<T>
&ClassBinding<T>::Bind(F C::*field, std::string recordedName) {
    // The assert compiles to nothing under NDEBUG, hence the unused mark on the loop variable.
    for ([[maybe_unused]] const Member& member : _members) {
        assert(member.name != recordedName && "a member name is bound twice");
    }
    _descriptor.members.push_back(FieldCodec<F>::Describe(_schema, recordedName));
    // Refers into the vector, so it holds only until the next member is pushed; everything below
    // uses it within this call.
    const MemberDescriptor& described = _descriptor.members.back();
    FieldPlan& plan = _plan.fields.emplace_back();
    plan.kind = described.kind;
    plan.nullable = described.nullable;
    plan.elementsNullable = described.elementsNullable;
    {
        // Where the field lies in a T: fixed for the class, so one object shows it for all.
        const T probe{};
        plan.offset = static_cast<std::size_t>(reinterpret_cast<const std::byte*>(&(probe.*field)) -
                                               reinterpret_cast<const std::byte*>(&probe));
    }
    // Runs after the kind and flags are set and fills in what depends on F; DescribeForWriter then
    // adds the names and descriptors that depend on the kind.
    PlanField<F>(_schema, plan);
    DescribeForWriter(_schema.Registry(), described, plan);
    // The closures outlive this call, so they capture the schema's address and not the binding.
    const Schema* schema = &_schema;
    _members.push_back(Member{
        std::move(recordedName),
        [schema, field](const T& value) { return FieldCodec<F>::Encode(*schema, value.*field); },
        [schema, field](const NrbfValue& value, T& out, std::size_t offset) {
            return FieldCodec<F>::Decode(*schema, value, out.*field, offset);
        },
    });
    return *this;
}

template <typename T>
template <typename B>
requires std::is_base_of_v<B, T> ClassBinding<T>
&ClassBinding<T>::Base() {
    // The name goes to the descriptor, and AddSubclass tells the schema of the C++ relation
    // between T and B.
    _descriptor.bases.push_back(_schema.template ClassName<B>());
    _schema.template AddSubclass<T, B>();
    return *this;
}

template <typename T>
tl::expected<std::unique_ptr<NrbfObject>, NrbfError> ClassBinding<T>::Encode(const T& value) const {
    auto object = std::make_unique<NrbfObject>(NrbfObject::WithLastingName(_descriptor.fullName));
    object->Reserve(_members.size());
    // The first member that fails ends the encoding, and the partly built object is dropped with
    // it.
    for (const Member& member : _members) {
        auto encoded = member.encode(value);
        if (!encoded) {
            return tl::unexpected(encoded.error());
        }
        object->Append(member.name, std::move(*encoded)); // Bind refuses a name bound twice
    }
    return object;
}

// Members are decoded straight into out, so after an error it holds the new values of the members
// before the failing one.
template <typename T>
tl::expected<void, NrbfError> ClassBinding<T>::Decode(const NrbfObject& object, T& out) const {
    for (std::size_t i = 0; i < _members.size(); ++i) {
        const Member& member = _members[i];
        const NrbfValue* value = object.Find(member.name, i);
        if (value == nullptr) {
            return tl::unexpected(
                NrbfError{"object of class " + object.ClassName() + " lacks member '" + member.name + "'",
                          object.SourceOffset()});
        }
        // A member is given the offset of the object that holds it, so a mismatch is reported at
        // that object.
        if (auto decoded = member.decode(*value, out, object.SourceOffset()); !decoded) {
            // Each level puts its own member in front, so a nested error reads as a path from the
            // outer class inward, while the offset stays that of the innermost error.
            return tl::unexpected(NrbfError{"member '" + member.name + "' of " + object.ClassName() + ": " +
                                                decoded.error().message,
                                            decoded.error().offset});
        }
    }
    return {};
}

} // namespace Engine::Serialization

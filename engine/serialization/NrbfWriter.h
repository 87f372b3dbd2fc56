#pragma once

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfObject.h"
#include "engine/serialization/TypeRegistry.h"

#include <cstddef>
#include <cstdint>
#include <tl/expected.hpp>
#include <vector>

namespace Engine::Serialization {

enum class StringReuse : std::uint8_t {
    // Equal strings in one graph are written once and referenced after, as .NET does for one
    // string instance held in several places (string literals are interned).
    EqualValues,
    // Every string is written on its own, as .NET does for distinct instances of equal text.
    Never,
};

struct WriterOptions {
    StringReuse strings = StringReuse::EqualValues;
};

// Writes the stream the .NET binary serializer writes for a graph of registered classes: the
// same records, in the same order, with the same object ids. In short:
// - Objects are written breadth first: the root, then every object in the order it was first
//   referenced; a member or element that holds an object records a MemberReference to it.
// - Ids count up from 1 (the root) over objects, strings and libraries in the order they are met;
//   a repeated reference uses up a number too, except when it repeats the id asked for just before.
//   An enum value is a value type written in place, with a negative id from the same counter.
// - A class is described (ClassWithMembersAndTypes, or the System form) at its first object and
//   referenced by ClassWithId after; its library is written before the first record that needs it.
// - List<T> is the system class List`1 with _items, _size and _version; _items is padded to the
//   capacity a list filled by Add has (0, then 4, doubling) unless the value says otherwise, and
//   empty lists of one element type share a single empty array, as they do in .NET.
class NrbfWriter {
public:
    explicit NrbfWriter(const TypeRegistry& registry, WriterOptions options = {});

    tl::expected<std::vector<std::byte>, NrbfError> Write(const NrbfObject& root) const;

    // The length of _items in a List<T> that received `count` elements by Add.
    static std::int32_t AddedListCapacity(std::size_t count);

private:
    const TypeRegistry& _registry;
    WriterOptions _options;
};

} // namespace Engine::Serialization

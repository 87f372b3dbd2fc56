#pragma once

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfObject.h"
#include "engine/serialization/ReaderLimits.h"
#include "engine/serialization/TypeRegistry.h"

#include <cstddef>
#include <span>
#include <tl/expected.hpp>

namespace Engine::Serialization {

// Reads a stream of registered classes, as this library or the .NET binary serializer wrote it.
// - Only registered classes are built; the stream may also hold List`1 objects and enum values
//   (objects with the single member value__, whatever their class is called). Any other class
//   name is an error at its record.
// - A recorded member matches a registered one by exact name, or else when both stand for the
//   same field (see PlainMemberName): "Base+value" and "<Value>k__BackingField" forms included.
//   A registered member the stream lacks, or a recorded one nobody registered, is an error.
// - Of a list's _items only the first _size elements count; capacity and _version are kept.
// - Library names, object ids and record order are whatever the stream says.
// - The objects read name their classes with the registry's own strings: keep the registry while using them.
class NrbfReader {
public:
    explicit NrbfReader(const TypeRegistry& registry, ReaderLimits limits = {});

    tl::expected<NrbfObject, NrbfError> Read(std::span<const std::byte> bytes) const;

private:
    const TypeRegistry& _registry;
    ReaderLimits _limits;
};

} // namespace Engine::Serialization

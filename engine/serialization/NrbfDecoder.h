#pragma once

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfNode.h"
#include "engine/serialization/ReaderLimits.h"
#include "engine/serialization/StreamParser.h"

#include <cstddef>
#include <optional>
#include <span>
#include <tl/expected.hpp>

namespace Engine::Serialization {

// Decodes any MS-NRBF stream into a tree of NrbfNode without knowing its classes: records in any
// legal order, references forward and backward, null runs, every array and primitive form.
class NrbfDecoder {
public:
    using ClassFilter = StreamParser::ClassFilter;

    static tl::expected<NrbfNode, NrbfError>
    Decode(std::span<const std::byte> bytes, const ReaderLimits& limits = {}, const ClassFilter& filter = {});
    // The stream's records with their references resolved, checked as Decode checks the tree it would build
    // (limits, cycles), for a reader that takes the values in place.
    static tl::expected<StreamDocument, NrbfError> DecodeDocument(std::span<const std::byte> bytes,
                                                                  const ReaderLimits& limits = {},
                                                                  const ClassFilter& filter = {});
    // What Decode would say about the stream's SerializationHeader, from the first HeaderBytes bytes alone,
    // so that a large file need not be read to be turned away.
    static std::optional<NrbfError> CheckHeader(std::span<const std::byte> start);
    static constexpr std::size_t HeaderBytes = StreamParser::HeaderBytes;
};

} // namespace Engine::Serialization

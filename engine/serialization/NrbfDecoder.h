#pragma once

#include "engine/serialization/NrbfError.h"
#include "engine/serialization/NrbfNode.h"
#include "engine/serialization/ReaderLimits.h"
#include "engine/serialization/StreamParser.h"

#include <cstddef>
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
};

} // namespace Engine::Serialization

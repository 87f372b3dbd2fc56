#pragma once

#include "engine/serialization/BoundPlan.h"
#include "engine/serialization/NrbfWriter.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Engine::Serialization {

// Writes bound C++ objects straight into the stream NrbfWriter writes for the same graph, byte for byte,
// without building objects first. A graph it cannot write as it stands (a held object of a class that is
// not bound, more ids than 32 bits count) gives nullopt, and the general writer says why.
class BoundWriter {
public:
    explicit BoundWriter(WriterOptions options = {}) : _options(options) {}

    std::optional<std::vector<std::byte>> Write(const ClassPlan& plan, const void* root) const;

private:
    WriterOptions _options;
};

} // namespace Engine::Serialization

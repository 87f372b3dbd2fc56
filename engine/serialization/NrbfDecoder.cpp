#include "engine/serialization/NrbfDecoder.h"

#include "engine/serialization/GraphResolver.h"

namespace Engine::Serialization {

tl::expected<NrbfNode, NrbfError> NrbfDecoder::Decode(std::span<const std::byte> bytes,
                                                      const ReaderLimits& limits, const ClassFilter& filter) {
    auto document = StreamParser(bytes, limits, filter).Parse();
    if (!document) {
        return tl::unexpected(document.error());
    }
    return GraphResolver(*document, limits).Resolve();
}

} // namespace Engine::Serialization

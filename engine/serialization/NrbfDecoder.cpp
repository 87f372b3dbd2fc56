/*
 * Runs decoding as two stages in a fixed order: the parser turns the bytes into a document of
 * records, and the graph resolver then builds a tree from that document or merely checks it. A
 * parser error is handed on unchanged, and the resolver does not start.
 */
#include "engine/serialization/NrbfDecoder.h"

#include "engine/serialization/GraphResolver.h"

#include <algorithm>

namespace Engine::Serialization {

tl::expected<NrbfNode, NrbfError> NrbfDecoder::Decode(std::span<const std::byte> bytes,
                                                      const ReaderLimits& limits, const ClassFilter& filter) {
    auto document = StreamParser(bytes, limits, filter).Parse();
    if (!document) {
        return tl::unexpected(document.error());
    }
    return GraphResolver(*document, limits).Resolve();
}

tl::expected<StreamDocument, NrbfError> NrbfDecoder::DecodeDocument(std::span<const std::byte> bytes,
                                                                    const ReaderLimits& limits,
                                                                    const ClassFilter& filter) {
    auto document = StreamParser(bytes, limits, filter).Parse();
    if (!document) {
        return tl::unexpected(document.error());
    }
    if (auto checked = GraphResolver(*document, limits).Check(); !checked) {
        return tl::unexpected(checked.error());
    }
    return document;
}

std::optional<NrbfError> NrbfDecoder::CheckHeader(std::span<const std::byte> start) {
    // A span shorter than HeaderBytes is passed whole, since first() must not be asked for more
    // bytes than there are.
    return StreamParser(start.first(std::min(start.size(), HeaderBytes)), {}, {}).CheckHeader();
}

} // namespace Engine::Serialization

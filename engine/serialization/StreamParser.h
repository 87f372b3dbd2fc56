#pragma once

#include "engine/serialization/ByteReader.h"
#include "engine/serialization/NrbfError.h"
#include "engine/serialization/ReaderLimits.h"
#include "engine/serialization/StreamDocument.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tl/expected.hpp>
#include <unordered_map>
#include <vector>

namespace Engine::Serialization {

// Turns the records of a stream into a StreamDocument. Iterative: records nested inside member
// lists are parsed with an explicit stack bounded by the depth limit, and every count is checked
// against the bytes left and the value budget before anything is allocated for it.
class StreamParser {
public:
    // Called for every class record; a returned message rejects the stream at that record.
    using ClassFilter = std::function<std::optional<std::string>(const NrbfClassInfo&)>;

    StreamParser(std::span<const std::byte> bytes, const ReaderLimits& limits, ClassFilter filter);

    tl::expected<StreamDocument, NrbfError> Parse();
    // Reads only the SerializationHeader record at the start of the bytes: what Parse would say about it.
    std::optional<NrbfError> CheckHeader();

    // The length of the SerializationHeader record.
    static constexpr std::size_t HeaderBytes = 17;

private:
    struct ClassLayout {
        std::shared_ptr<const NrbfClassInfo> info;
        bool typed = false;
        std::vector<BinaryType> types;
        std::vector<PrimitiveType> primitives;
    };
    struct Frame {
        std::size_t definition = 0;
        std::size_t next = 0;
        const ClassLayout* layout = nullptr; // nullptr for arrays
    };

    void ParseHeader();
    void ParseTopLevelRecord();
    void StepFrame();
    void ReadValueRecord(Frame& frame);
    void ParseLibrary(std::size_t offset);
    std::optional<std::size_t> ParseClass(RecordType type, std::size_t offset);
    std::optional<std::size_t> ParseArray(RecordType type, std::size_t offset);
    std::optional<std::size_t> ParseString(std::size_t offset);
    std::optional<std::size_t> AddDefinition(StreamDefinition definition, std::size_t slotCount);
    void PushFrame(std::size_t definition, const ClassLayout* layout);
    bool ReadMemberTypes(ClassLayout& layout, std::size_t offset);
    std::optional<std::string> LibraryName(std::int32_t libraryId, std::size_t offset);
    std::optional<PrimitiveType> ReadPrimitiveTypeCode(std::size_t offset);
    PrimitiveValue ReadPrimitive(PrimitiveType type);
    bool Charge(std::size_t values, std::size_t offset);
    void ResolveReferences();

    ByteReader _reader;
    ReaderLimits _limits;
    ClassFilter _filter;
    StreamDocument _document;
    std::unordered_map<std::int32_t, std::string> _libraries;
    std::unordered_map<std::int32_t, std::unique_ptr<ClassLayout>> _layouts;
    std::vector<Frame> _frames;
    std::size_t _values = 0;
    bool _ended = false;
};

} // namespace Engine::Serialization

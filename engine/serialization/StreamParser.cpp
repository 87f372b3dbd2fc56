// Sections:
//   1. The record loop: header, top-level records, member and element values
//   2. Libraries and type codes
//   3. Class records
//   4. Array and string records
//   5. Definitions, frames and the value budget
//   6. Primitive values and references

#include "engine/serialization/StreamParser.h"

#include <algorithm>
#include <limits>

namespace Engine::Serialization {

namespace {

// Marks a reference slot whose target is still unknown. The definitions vector can't reach this
// many entries, so the mark can't be mistaken for an index.
constexpr std::size_t kUnresolved = std::numeric_limits<std::size_t>::max();
constexpr std::int32_t kMaxRank = 32; // the .NET runtime's own limit

std::string RecordLabel(std::uint8_t code) {
    return std::to_string(code) + " (" + std::string(RecordTypeName(code)) + ")";
}

// A range test that relies on the class record codes being consecutive, from ClassWithId up to
// ClassWithMembersAndTypes. The array codes have gaps between them, so IsArrayRecord compares each
// one.
bool IsClassRecord(std::uint8_t code) {
    return code >= static_cast<std::uint8_t>(RecordType::ClassWithId) &&
           code <= static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes);
}

bool IsArrayRecord(std::uint8_t code) {
    const auto type = static_cast<RecordType>(code);
    return type == RecordType::BinaryArray || type == RecordType::ArraySinglePrimitive ||
           type == RecordType::ArraySingleObject || type == RecordType::ArraySingleString;
}

} // namespace

// ================================================================================================
// 1. The record loop: header, top-level records, member and element values
// ================================================================================================

StreamParser::StreamParser(std::span<const std::byte> bytes, const ReaderLimits& limits, ClassFilter filter)
    : _reader(bytes), _limits(limits), _filter(std::move(filter)) {}

// Drives the whole read and works once per object: it consumes _reader and moves _document out at
// the end. The steps below report failure through _reader, so their return values can be ignored
// here and the first check of Ok() that fails ends the parse.
tl::expected<StreamDocument, NrbfError> StreamParser::Parse() {
    ParseHeader();
    // Checked after the header, so bytes that don't start with a valid header get the header's
    // error even when they are also too long. The reported offset is the first byte past the
    // limit.
    if (_reader.Ok() && _reader.Size() > _limits.maxStreamBytes) {
        _reader.Fail("the stream is longer than the " + std::to_string(_limits.maxStreamBytes) +
                         " bytes a reader accepts",
                     _limits.maxStreamBytes);
    }
    if (_reader.Ok()) {
        // A record takes some 30 bytes in the game's files: buckets for their ids without rehashing, and no
        // more than a stream within the limits can define. (The records themselves grow as they come: one
        // large block allocated and freed per read costs more than the regrowth.)
        _document.indexById.reserve(std::min(_reader.Size() / 32, _limits.maxValues));
    }
    // Each turn handles one top-level record or one step of the innermost open object or array.
    // Open frames go first, so a MessageEnd code met while slots are still unfilled reaches
    // ReadValueRecord and is refused there.
    while (_reader.Ok() && !_ended) {
        if (_frames.empty()) {
            ParseTopLevelRecord();
        } else {
            StepFrame();
        }
    }
    if (_reader.Ok() && !_reader.AtEnd()) {
        _reader.Fail(std::to_string(_reader.Remaining()) + " bytes follow the MessageEnd record");
    }
    // References can name objects defined later in the stream, so resolving has to wait until the
    // last record has been read.
    if (_reader.Ok()) {
        ResolveReferences();
    }
    if (!_reader.Ok()) {
        return tl::unexpected(*_reader.Error());
    }
    return std::move(_document);
}

// Runs the same checks as Parse does on the header, but not the stream length limit. It moves
// _reader past the header, so Parse can't follow on the same object.
std::optional<NrbfError> StreamParser::CheckHeader() {
    ParseHeader();
    return _reader.Error();
}

void StreamParser::ParseHeader() {
    const std::uint8_t code = _reader.ReadByte();
    // Ok() comes first because on empty input the byte was never read, and the reader's own error
    // should stand instead of one about a meaningless record type.
    if (_reader.Ok() && code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
        _reader.Fail("the stream starts with record type " + RecordLabel(code) +
                         " instead of a SerializationHeader",
                     0);
        return;
    }
    _document.rootId = _reader.ReadInt32();
    _reader.ReadInt32(); // header id: only meaningful to remoting
    // Taken before both reads so that a version error points at the major number, which is byte 9:
    // one for the record code, four for the root id and four for the header id.
    const std::size_t versionOffset = _reader.Offset();
    const std::int32_t major = _reader.ReadInt32();
    const std::int32_t minor = _reader.ReadInt32();
    if (_reader.Ok() && (major != 1 || minor != 0)) {
        _reader.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor),
                     versionOffset);
    }
}

// Handles records that stand outside any object or array. Nulls, references and typed primitives
// fill a slot, and there is none here, so they fall through to the error.
void StreamParser::ParseTopLevelRecord() {
    if (_reader.AtEnd()) {
        _reader.Fail("the stream ends without a MessageEnd record");
        return;
    }
    // Taken before the code byte is read, so errors and definitions point at the start of the
    // record and not into its body.
    const std::size_t offset = _reader.Offset();
    const std::uint8_t code = _reader.ReadByte();
    const auto type = static_cast<RecordType>(code);
    if (type == RecordType::BinaryLibrary) {
        ParseLibrary(offset);
    } else if (type == RecordType::MessageEnd) {
        _ended = true;
    } else if (type == RecordType::BinaryObjectString) {
        ParseString(offset);
    } else if (IsClassRecord(code)) {
        ParseClass(type, offset);
    } else if (IsArrayRecord(code)) {
        ParseArray(type, offset);
    } else {
        _reader.Fail("record type " + RecordLabel(code) + " cannot stand at the top level", offset);
    }
}

// Advances the innermost frame by one step: closes it, reads one untagged primitive, or hands over
// to ReadValueRecord. A nested object only pushes its own frame, so its slots are filled before
// this frame moves on.
void StreamParser::StepFrame() {
    Frame& frame = _frames.back();
    const StreamDefinition& definition = _document.definitions[frame.definition];
    // A full frame is closed on the step after its last slot was filled. An object nested in that
    // last slot is therefore still read with its parent on the stack, so a chain linked through
    // last members counts fully towards the depth limit.
    if (frame.next >= definition.slots.size()) {
        _frames.pop_back();
        return;
    }
    // Set when the value is stored as bare bytes with no record code in front. That needs a
    // declared primitive type; members of an untyped class layout come as full records instead.
    std::optional<PrimitiveType> raw;
    if (frame.layout != nullptr) {
        if (frame.layout->typed && frame.layout->types[frame.next] == BinaryType::Primitive) {
            raw = frame.layout->primitives[frame.next];
        }
    } else if (definition.arrayInfo->elementType == BinaryType::Primitive) {
        raw = definition.arrayInfo->elementPrimitive;
    }
    if (!raw) {
        ReadValueRecord(frame);
        return;
    }
    // This reference stays valid through the read below because ReadPrimitive adds no definitions.
    StreamSlot& slot = _document.definitions[frame.definition].slots[frame.next++];
    slot.offset = _reader.Offset();
    slot.kind = StreamSlot::Kind::Primitive;
    slot.primitive = ReadPrimitive(*raw);
}

// Fills the next slot, or several for a run of nulls, from one value record. StepFrame has already
// checked that at least one slot is left, so slotCount - slotIndex below is 1 or more.
void StreamParser::ReadValueRecord(Frame& frame) {
    // `frame` lives in _frames, which a nested record grows: take what is needed from it first.
    const std::size_t definition = frame.definition;
    const std::size_t slotIndex = frame.next;
    const std::size_t slotCount = _document.definitions[definition].slots.size();
    // Loops only for library records. They may precede the value that needs them and fill no slot,
    // so reading goes on to the next record; every other record type leaves the loop.
    for (;;) {
        const std::size_t offset = _reader.Offset();
        const std::uint8_t code = _reader.ReadByte();
        if (!_reader.Ok()) {
            return;
        }
        const auto type = static_cast<RecordType>(code);
        if (type == RecordType::BinaryLibrary) {
            ParseLibrary(offset);
            if (!_reader.Ok()) {
                return;
            }
            continue;
        }
        // Looks the slot up afresh on each call. Parsing a nested record appends to definitions,
        // which can reallocate it, so a slot reference held across that call would dangle.
        auto slot = [&]() -> StreamSlot& { return _document.definitions[definition].slots[slotIndex]; };
        if (type == RecordType::ObjectNull) {
            // The slot is already Null by default, so only its offset needs recording.
            slot().offset = offset;
            ++frame.next;
        } else if (type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple) {
            // Held as a signed 64-bit value so that a negative 32-bit count stays negative and is
            // caught by the count < 1 test, before the cast to unsigned.
            const std::int64_t count =
                type == RecordType::ObjectNullMultiple256 ? _reader.ReadByte() : _reader.ReadInt32();
            if (!_reader.Ok()) {
                return;
            }
            // With 5 slots and slotIndex 2, a run of 3 fits and a run of 4 fails. A run of 0 is
            // refused as well, since it would fill nothing.
            if (count < 1 || static_cast<std::uint64_t>(count) > slotCount - slotIndex) {
                _reader.Fail("a run of " + std::to_string(count) + " nulls does not fit the " +
                                 std::to_string(slotCount - slotIndex) + " values left to fill",
                             offset);
                return;
            }
            auto& slots = _document.definitions[definition].slots;
            for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
                slots[slotIndex + i].offset = offset;
            }
            // Nothing has been pushed on this path, so `frame` is still valid. The whole run is
            // skipped at once.
            frame.next += static_cast<std::size_t>(count);
        } else if (type == RecordType::MemberReference) {
            const std::int32_t id = _reader.ReadInt32();
            if (!_reader.Ok()) {
                return;
            }
            slot().offset = offset;
            slot().kind = StreamSlot::Kind::Reference;
            slot().referenceId = id;
            // The id may belong to an object that comes later, so it is not looked up here;
            // ResolveReferences does that for slots carrying this mark.
            slot().target = kUnresolved;
            ++frame.next;
        } else if (type == RecordType::MemberPrimitiveTyped) {
            const auto primitive = ReadPrimitiveTypeCode(offset);
            if (!primitive) {
                return;
            }
            PrimitiveValue value = ReadPrimitive(*primitive);
            slot().offset = offset;
            slot().kind = StreamSlot::Kind::Primitive;
            slot().primitive = std::move(value);
            ++frame.next;
        } else if (type == RecordType::BinaryObjectString || IsClassRecord(code) || IsArrayRecord(code)) {
            ++frame.next; // before parsing: a nested record pushes a frame and invalidates `frame`
            std::optional<std::size_t> target;
            if (type == RecordType::BinaryObjectString) {
                target = ParseString(offset);
            } else if (IsClassRecord(code)) {
                target = ParseClass(type, offset);
            } else {
                target = ParseArray(type, offset);
            }
            // An empty target means the record failed and _reader holds the error. Going on would
            // dereference an empty optional.
            if (!target) {
                return;
            }
            slot().offset = offset;
            slot().kind = StreamSlot::Kind::Reference;
            slot().referenceId = _document.definitions[*target].id;
            // A nested definition is stored like a reference to it, but with its index already
            // known, so ResolveReferences skips it. The object itself lives in the flat
            // definitions list, whether it was nested or stood at the top level.
            slot().target = *target;
        } else {
            _reader.Fail("record type " + RecordLabel(code) + " cannot stand where a value is expected",
                         offset);
        }
        return;
    }
}

// ================================================================================================
// 2. Libraries and type codes
// ================================================================================================

void StreamParser::ParseLibrary(std::size_t offset) {
    const std::int32_t id = _reader.ReadInt32();
    std::string name = _reader.ReadLengthPrefixedString();
    // emplace leaves an existing entry alone and reports false, so a repeated id can't change the
    // library of classes already read.
    if (_reader.Ok() && !_libraries.emplace(id, std::move(name)).second) {
        _reader.Fail("library id " + std::to_string(id) + " is defined twice", offset);
    }
}

// Turns a library id into its name, or fails the stream. Libraries must come before the records
// that use them; unlike object ids, they are not resolved at the end.
std::optional<std::string> StreamParser::LibraryName(std::int32_t libraryId, std::size_t offset) {
    const auto it = _libraries.find(libraryId);
    if (it == _libraries.end()) {
        _reader.Fail("library id " + std::to_string(libraryId) + " is not defined before its use", offset);
        return std::nullopt;
    }
    return it->second;
}

// The offset passed in is that of the enclosing record, so a bad code is reported at the start of
// that record and not at the byte itself.
std::optional<PrimitiveType> StreamParser::ReadPrimitiveTypeCode(std::size_t offset) {
    const std::uint8_t code = _reader.ReadByte();
    if (!_reader.Ok()) {
        return std::nullopt;
    }
    const auto type = ValuePrimitiveType(code);
    if (!type) {
        _reader.Fail("invalid primitive type code " + std::to_string(code), offset);
    }
    return type;
}

// ================================================================================================
// 3. Class records
// ================================================================================================

std::optional<std::size_t> StreamParser::ParseClass(RecordType type, std::size_t offset) {
    const ClassLayout* layout = nullptr;
    std::int32_t id = 0;
    std::unique_ptr<ClassLayout> newLayout;
    if (type == RecordType::ClassWithId) {
        id = _reader.ReadInt32();
        const std::int32_t metadataId = _reader.ReadInt32();
        if (!_reader.Ok()) {
            return std::nullopt;
        }
        // Layouts are filed under the object id of the record that spelled the class out, so
        // metadataId names that earlier object. The filter is not run again here, as a layout is
        // stored only after the filter has let it through.
        const auto it = _layouts.find(metadataId);
        if (it == _layouts.end()) {
            _reader.Fail("ClassWithId refers to the class of object id " + std::to_string(metadataId) +
                             ", which no earlier class record defines",
                         offset);
            return std::nullopt;
        }
        layout = it->second.get();
    } else {
        id = _reader.ReadInt32();
        auto info = std::make_shared<NrbfClassInfo>();
        info->name = _reader.ReadLengthPrefixedString();
        const std::int32_t count = _reader.ReadInt32();
        if (!_reader.Ok()) {
            return std::nullopt;
        }
        // Every member name takes at least one byte, so a larger count cannot be genuine.
        if (count < 0 || static_cast<std::size_t>(count) > _reader.Remaining()) {
            _reader.Fail("class " + info->name + " declares " + std::to_string(count) +
                             " members with only " + std::to_string(_reader.Remaining()) + " bytes left",
                         offset);
            return std::nullopt;
        }
        // Pays for the member names; AddDefinition charges separately for the slots. A class
        // record with 3 members costs 3 + 4 = 7 values, while a later ClassWithId of the same
        // class costs only 4.
        if (!Charge(static_cast<std::size_t>(count), offset)) {
            return std::nullopt;
        }
        info->memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count && _reader.Ok(); ++i) {
            info->memberNames.push_back(_reader.ReadLengthPrefixedString());
        }
        if (!_reader.Ok()) {
            return std::nullopt;
        }
        // Sorts views, not the names themselves, because memberNames must keep stream order: slot
        // i belongs to name i. Sorting brings equal names together, so one adjacent_find is enough
        // to spot a duplicate.
        std::vector<std::string_view> sorted(info->memberNames.begin(), info->memberNames.end());
        std::sort(sorted.begin(), sorted.end());
        if (const auto dup = std::adjacent_find(sorted.begin(), sorted.end()); dup != sorted.end()) {
            _reader.Fail("class " + info->name + " names member '" + std::string(*dup) + "' twice", offset);
            return std::nullopt;
        }
        newLayout = std::make_unique<ClassLayout>();
        newLayout->typed = type == RecordType::SystemClassWithMembersAndTypes ||
                           type == RecordType::ClassWithMembersAndTypes;
        // The layout shares this object with `info`, so the library name set further down shows up
        // in the layout too.
        newLayout->info = info;
        if (newLayout->typed && !ReadMemberTypes(*newLayout, offset)) {
            return std::nullopt;
        }
        // The library id follows the member types in the record, so it can only be read after
        // ReadMemberTypes. The two system class records carry none, and their library stays as it
        // was.
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            const std::int32_t libraryId = _reader.ReadInt32();
            if (!_reader.Ok()) {
                return std::nullopt;
            }
            auto library = LibraryName(libraryId, offset);
            if (!library) {
                return std::nullopt;
            }
            info->library = std::move(*library);
        }
        // Runs once name, members and library are all filled in, and before the definition is
        // added, so a rejected class leaves neither a definition nor a layout behind.
        if (_filter) {
            if (auto rejection = _filter(*info)) {
                _reader.Fail(std::move(*rejection), offset);
                return std::nullopt;
            }
        }
        // A plain pointer is enough: moving the unique_ptr into _layouts below doesn't move the
        // layout it owns, and neither does a rehash of that map. Frames rely on this.
        layout = newLayout.get();
    }
    StreamDefinition definition;
    definition.kind = NrbfNode::Kind::Object;
    definition.id = id;
    definition.offset = offset;
    definition.classInfo = layout->info;
    const auto index = AddDefinition(std::move(definition), layout->info->memberNames.size());
    if (!index) {
        return std::nullopt;
    }
    // Must come after AddDefinition, which refuses a repeated id. Otherwise this assignment could
    // replace, and so destroy, a layout that an open frame still points to.
    if (newLayout) {
        _layouts[id] = std::move(newLayout);
    }
    PushFrame(*index, layout);
    return index;
}

// Reads two consecutive lists: first a type code for each member, then extra data for the types
// that need it. For Primitive, String, Class that is three code bytes, then a primitive code,
// nothing for the String, and a class name with a library id.
bool StreamParser::ReadMemberTypes(ClassLayout& layout, std::size_t offset) {
    const std::size_t count = layout.info->memberNames.size();
    layout.types.resize(count);
    // Null stands for "no primitive type" in members of other kinds, which keeps both vectors
    // indexed by member position.
    layout.primitives.resize(count, PrimitiveType::Null);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t code = _reader.ReadByte();
        if (!_reader.Ok()) {
            return false;
        }
        // Checked before the cast, so that types never holds a value outside the enum.
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            _reader.Fail("member '" + layout.info->memberNames[i] + "' of class " + layout.info->name +
                             " has invalid type code " + std::to_string(code),
                         offset);
            return false;
        }
        layout.types[i] = static_cast<BinaryType>(code);
    }
    for (std::size_t i = 0; i < count; ++i) {
        switch (layout.types[i]) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            const auto primitive = ReadPrimitiveTypeCode(offset);
            if (!primitive) {
                return false;
            }
            layout.primitives[i] = *primitive;
            break;
        }
        case BinaryType::SystemClass:
            // The name is dropped, but it has to be read to reach the next member's data.
            _reader.ReadLengthPrefixedString();
            break;
        case BinaryType::Class: {
            _reader.ReadLengthPrefixedString();
            const std::int32_t libraryId = _reader.ReadInt32();
            // Only checks that the library is defined; the name it returns is not kept.
            if (!_reader.Ok() || !LibraryName(libraryId, offset)) {
                return false;
            }
            break;
        }
        default:
            break;
        }
        if (!_reader.Ok()) {
            return false;
        }
    }
    return true;
}

// ================================================================================================
// 4. Array and string records
// ================================================================================================

std::optional<std::size_t> StreamParser::ParseArray(RecordType type, std::size_t offset) {
    auto info = std::make_shared<NrbfArrayInfo>();
    const std::int32_t id = _reader.ReadInt32();
    if (type == RecordType::BinaryArray) {
        const std::uint8_t arrayType = _reader.ReadByte();
        const std::int32_t rank = _reader.ReadInt32();
        if (!_reader.Ok()) {
            return std::nullopt;
        }
        if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
            _reader.Fail("invalid array type code " + std::to_string(arrayType), offset);
            return std::nullopt;
        }
        // Bounds the two loops below, which append one entry per dimension and leave the check for
        // a failed read until after the element type byte.
        if (rank < 1 || rank > kMaxRank) {
            _reader.Fail("array rank " + std::to_string(rank) + " is out of range", offset);
            return std::nullopt;
        }
        info->arrayType = static_cast<BinaryArrayType>(arrayType);
        for (std::int32_t i = 0; i < rank; ++i) {
            info->lengths.push_back(_reader.ReadInt32());
        }
        // Only the offset kinds store lower bounds, one per dimension, after all the lengths.
        // Reading them for other kinds would swallow the element type.
        if (info->arrayType == BinaryArrayType::SingleOffset ||
            info->arrayType == BinaryArrayType::JaggedOffset ||
            info->arrayType == BinaryArrayType::RectangularOffset) {
            for (std::int32_t i = 0; i < rank; ++i) {
                info->lowerBounds.push_back(_reader.ReadInt32());
            }
        }
        const std::uint8_t elementType = _reader.ReadByte();
        if (!_reader.Ok()) {
            return std::nullopt;
        }
        if (elementType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            _reader.Fail("invalid array element type code " + std::to_string(elementType), offset);
            return std::nullopt;
        }
        info->elementType = static_cast<BinaryType>(elementType);
        switch (info->elementType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            const auto primitive = ReadPrimitiveTypeCode(offset);
            if (!primitive) {
                return std::nullopt;
            }
            info->elementPrimitive = *primitive;
            break;
        }
        case BinaryType::SystemClass:
            info->elementTypeName = _reader.ReadLengthPrefixedString();
            break;
        case BinaryType::Class: {
            info->elementTypeName = _reader.ReadLengthPrefixedString();
            const std::int32_t libraryId = _reader.ReadInt32();
            if (!_reader.Ok()) {
                return std::nullopt;
            }
            auto library = LibraryName(libraryId, offset);
            if (!library) {
                return std::nullopt;
            }
            info->elementLibrary = std::move(*library);
            break;
        }
        default:
            break;
        }
    } else {
        // The short forms have one dimension and start at zero, so a single length is all they
        // store. Only the primitive form adds a type code; the record type itself settles the
        // element type of the other two.
        info->lengths.push_back(_reader.ReadInt32());
        if (type == RecordType::ArraySinglePrimitive) {
            const auto primitive = ReadPrimitiveTypeCode(offset);
            if (!primitive) {
                return std::nullopt;
            }
            info->elementType = BinaryType::Primitive;
            info->elementPrimitive = *primitive;
        } else {
            info->elementType =
                type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
    }
    if (!_reader.Ok()) {
        return std::nullopt;
    }
    // Multiplies the dimensions, so lengths 3 and 4 give 12 slots. The limit is tested after each
    // factor, which keeps the running product bounded: with a limit of 1000, lengths 2000 and 0
    // fail at the first, while 0 and 2000 give an empty array.
    std::uint64_t count = 1;
    for (const std::int32_t length : info->lengths) {
        if (length < 0) {
            _reader.Fail("negative array length " + std::to_string(length), offset);
            return std::nullopt;
        }
        count *= static_cast<std::uint64_t>(length);
        if (count > _limits.maxValues) {
            _reader.Fail("an array of more than " + std::to_string(_limits.maxValues) + " elements", offset);
            return std::nullopt;
        }
    }
    if (info->elementType == BinaryType::Primitive) {
        // Types without a fixed size count as one byte each, the least they can take. 1000 Int32
        // values need 4000 bytes. Arrays of other elements skip this test, since one null run can
        // fill many slots from a few bytes; the value budget limits those.
        const std::uint64_t size = PrimitiveFixedSize(info->elementPrimitive).value_or(1);
        if (count * size > _reader.Remaining()) {
            _reader.Fail("an array of " + std::to_string(count) + " " +
                             std::string(PrimitiveTypeName(info->elementPrimitive)) + " values needs " +
                             std::to_string(count * size) + " bytes, only " +
                             std::to_string(_reader.Remaining()) + " are left",
                         offset);
            return std::nullopt;
        }
    }
    StreamDefinition definition;
    definition.kind = NrbfNode::Kind::Array;
    definition.id = id;
    definition.offset = offset;
    definition.arrayInfo = info;
    const auto index = AddDefinition(std::move(definition), static_cast<std::size_t>(count));
    if (!index) {
        return std::nullopt;
    }
    if (info->elementType == BinaryType::Primitive) {
        // Primitive elements carry no records: read them all here.
        for (StreamSlot& slot : _document.definitions[*index].slots) {
            // No definition is added inside this loop, so the slots being walked stay where they
            // are.
            slot.offset = _reader.Offset();
            slot.kind = StreamSlot::Kind::Primitive;
            slot.primitive = ReadPrimitive(info->elementPrimitive);
            if (!_reader.Ok()) {
                return std::nullopt;
            }
        }
    } else {
        // The null layout tells StepFrame to take the element type from arrayInfo.
        PushFrame(*index, nullptr);
    }
    return index;
}

// Strings have no slots, so they need no frame and are complete on return. They still take an id,
// and later references can name them.
std::optional<std::size_t> StreamParser::ParseString(std::size_t offset) {
    StreamDefinition definition;
    definition.kind = NrbfNode::Kind::String;
    definition.offset = offset;
    definition.id = _reader.ReadInt32();
    definition.text = _reader.ReadLengthPrefixedString();
    if (!_reader.Ok()) {
        return std::nullopt;
    }
    return AddDefinition(std::move(definition), 0);
}

// ================================================================================================
// 5. Definitions, frames and the value budget
// ================================================================================================

std::optional<std::size_t> StreamParser::AddDefinition(StreamDefinition definition, std::size_t slotCount) {
    // The extra 1 is for the definition itself, so strings and empty objects use up the budget
    // too.
    if (!Charge(slotCount + 1, definition.offset)) {
        return std::nullopt;
    }
    const std::size_t index = _document.definitions.size();
    // The index is the position push_back will fill below, so nothing may be added to definitions
    // in between.
    if (!_document.indexById.emplace(definition.id, index).second) {
        _reader.Fail("object id " + std::to_string(definition.id) + " is defined twice", definition.offset);
        return std::nullopt;
    }
    // New slots start out as Null with offset 0 until their value is read.
    definition.slots.resize(slotCount);
    _document.definitions.push_back(std::move(definition));
    return index;
}

void StreamParser::PushFrame(std::size_t definition, const ClassLayout* layout) {
    // A definition without slots is already complete, so it takes no stack entry and can't hit the
    // depth limit.
    if (_document.definitions[definition].slots.empty()) {
        return;
    }
    if (_frames.size() >= _limits.maxDepth) {
        _reader.Fail("records nest deeper than " + std::to_string(_limits.maxDepth) + " levels",
                     _document.definitions[definition].offset);
        return;
    }
    _frames.push_back(Frame{definition, 0, layout});
}

bool StreamParser::Charge(std::size_t values, std::size_t offset) {
    // Written as a subtraction so that a huge request can't overflow a sum. _values never exceeds
    // the limit, so the difference can't wrap. With a limit of 100 and 90 used, 10 more pass and
    // 11 fail.
    if (values > _limits.maxValues - _values) {
        _reader.Fail("the stream holds more than " + std::to_string(_limits.maxValues) + " values", offset);
        return false;
    }
    _values += values;
    return true;
}

// ================================================================================================
// 6. Primitive values and references
// ================================================================================================

PrimitiveValue StreamParser::ReadPrimitive(PrimitiveType type) {
    PrimitiveValue value;
    value.type = type;
    switch (type) {
    case PrimitiveType::Boolean:
        value.value = _reader.ReadByte() != 0;
        break;
    case PrimitiveType::Byte:
        value.value = std::uint64_t{_reader.ReadByte()};
        break;
    case PrimitiveType::SByte:
        // The cast to int8_t comes before widening so that the sign is kept: byte 0xFF becomes -1,
        // not 255. Int16 below does the same.
        value.value = std::int64_t{static_cast<std::int8_t>(_reader.ReadByte())};
        break;
    case PrimitiveType::Char:
        value.value = _reader.ReadUtf8Char();
        break;
    case PrimitiveType::Decimal:
        // A Decimal is stored as text in the stream and stays text here, so no digits are lost to
        // a floating-point conversion.
        value.value = _reader.ReadLengthPrefixedString();
        break;
    case PrimitiveType::Double:
        value.value = _reader.ReadDouble();
        break;
    case PrimitiveType::Single:
        value.value = _reader.ReadSingle();
        break;
    case PrimitiveType::Int16:
        value.value = std::int64_t{static_cast<std::int16_t>(_reader.ReadUInt16())};
        break;
    case PrimitiveType::UInt16:
        value.value = std::uint64_t{_reader.ReadUInt16()};
        break;
    case PrimitiveType::Int32:
        value.value = std::int64_t{_reader.ReadInt32()};
        break;
    case PrimitiveType::UInt32:
        value.value = std::uint64_t{_reader.ReadUInt32()};
        break;
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
        value.value = _reader.ReadInt64();
        break;
    case PrimitiveType::UInt64:
    case PrimitiveType::DateTime:
        // DateTime keeps its raw 64 bits, in which .NET packs the kind together with the ticks;
        // nothing is split here.
        value.value = _reader.ReadUInt64();
        break;
    case PrimitiveType::Null:
    case PrimitiveType::String:
        break; // excluded by ReadPrimitiveTypeCode
    }
    return value;
}

// Gives each reference read from a MemberReference its index, now that all ids are known. Stops at
// the first id without a definition.
void StreamParser::ResolveReferences() {
    for (StreamDefinition& definition : _document.definitions) {
        for (StreamSlot& slot : definition.slots) {
            if (slot.kind != StreamSlot::Kind::Reference || slot.target != kUnresolved) {
                continue;
            }
            const auto it = _document.indexById.find(slot.referenceId);
            if (it == _document.indexById.end()) {
                _reader.Fail("reference to object id " + std::to_string(slot.referenceId) +
                                 ", which the stream never defines",
                             slot.offset);
                return;
            }
            slot.target = it->second;
        }
    }
    // The header names the root before any object exists, so it too is looked up last. The error
    // offset 1 is where the root id sits, right after the header's code byte.
    const auto root = _document.indexById.find(_document.rootId);
    if (root == _document.indexById.end()) {
        _reader.Fail("the root object id " + std::to_string(_document.rootId) + " is never defined", 1);
        return;
    }
    _document.rootIndex = root->second;
}

} // namespace Engine::Serialization

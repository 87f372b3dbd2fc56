// Sections:
//   1. The record loop
//   2. Bytes, ids and the value budget
//   3. Class records and their members
//   4. Lists and their _items arrays

#include "engine/serialization/BoundReader.h"

#include "engine/serialization/TypeNames.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace Engine::Serialization {

namespace {

bool IsNullRecord(std::uint8_t code) {
    return code == static_cast<std::uint8_t>(RecordType::ObjectNull) ||
           code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256) ||
           code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple);
}

} // namespace

// ================================================================================================
// 1. The record loop
// ================================================================================================

BoundReader::BoundReader(std::span<const std::byte> bytes, const ReaderLimits& limits)
    : _begin(reinterpret_cast<const std::uint8_t*>(bytes.data())), _cursor(_begin),
      _end(_begin + bytes.size()), _limits(limits) {
    // A record takes some 30 bytes in the game's files.
    _fixups.reserve(bytes.size() / 32 + 1);
    // Both calls reserve capacity and add no elements, so a poor estimate costs a reallocation or
    // some memory. Entry still has to grow the table before it gives out an index.
    _positive.reserve(bytes.size() / 16 + 2);
}

// Reads the header, then one top-level record after another. Nested objects are not read by
// recursion: a reference leaves a fixup with the target's address, and the record with that id
// fills it when the loop gets there. Fields are stored as they are read, so after false the root
// may be partly filled.
bool BoundReader::Read(const ClassPlan& plan, void* root) {
    if (static_cast<std::size_t>(_end - _begin) > _limits.maxStreamBytes) {
        return false;
    }
    std::uint8_t code = 0;
    std::int32_t rootId = 0;
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!Byte(code) || code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader) ||
        !Int32(rootId) || !Int32(headerId) || !Int32(major) || !Int32(minor) || major != 1 || minor != 0) {
        return false;
    }
    // The root is handled like a referenced object at depth 0: its id waits for a class record,
    // which must match the plan.
    if (!Await(rootId, Fixup{Fixup::What::Object, 0, root, &plan})) {
        return false;
    }
    for (;;) {
        if (!Byte(code)) {
            return false;
        }
        const auto type = static_cast<RecordType>(code);
        bool read = false;
        switch (type) {
        case RecordType::BinaryLibrary:
            read = Library();
            break;
        case RecordType::MessageEnd:
            // The end mark means success only with no bytes after it and no awaited id left
            // without its record.
            return _cursor == _end && _pending == 0;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            read = ObjectRecord(type);
            break;
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            read = ArrayRecord(type);
            break;
        // Strings, nulls and references are consumed where a member or element holds them, so one
        // standing at this level ends the read, as an unknown code does.
        default:
            break;
        }
        if (!read) {
            return false;
        }
    }
}

// ================================================================================================
// 2. Bytes, ids and the value budget
// ================================================================================================

bool BoundReader::Byte(std::uint8_t& value) {
    if (_cursor == _end) {
        return false;
    }
    value = *_cursor++;
    return true;
}

// Builds the value from its lowest byte up, so neither the host's byte order nor the cursor's
// alignment matters: bytes 01 02 00 00 give 1 + 2 * 256 = 513. On failure the cursor stays where
// it was.
bool BoundReader::Int32(std::int32_t& value) {
    if (_end - _cursor < 4) {
        return false;
    }
    const std::uint32_t bits = std::uint32_t{_cursor[0]} | std::uint32_t{_cursor[1]} << 8 |
                               std::uint32_t{_cursor[2]} << 16 | std::uint32_t{_cursor[3]} << 24;
    value = static_cast<std::int32_t>(bits);
    _cursor += 4;
    return true;
}

// A library id that a record before this one declared.
bool BoundReader::KnownLibrary() {
    std::int32_t library = 0;
    return Int32(library) && std::find(_libraries.begin(), _libraries.end(), library) != _libraries.end();
}

// The length comes first, seven bits to a byte, lowest group first, with the high bit set when
// another byte follows: AC 02 gives 44 + 2 * 128 = 300. The view points into the input and copies
// nothing, so the input must outlive the names and strings kept by the reader.
bool BoundReader::Text(std::string_view& text) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        std::uint8_t byte = 0;
        // The fifth byte may add three bits, 28 to 30, which keeps a length below 2^31. The mask
        // also covers the high bit, so the loop ends after five bytes at the latest.
        if (!Byte(byte) || (i == 4 && (byte & 0xF8) != 0)) {
            return false;
        }
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    if (length > static_cast<std::size_t>(_end - _cursor)) {
        return false;
    }
    text = std::string_view(reinterpret_cast<const char*>(_cursor), length);
    _cursor += length;
    return true;
}

// The code of the record holding a value, past the libraries that may stand before it.
bool BoundReader::ValueCode(std::uint8_t& code) {
    while (Byte(code)) {
        if (code != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
            return true;
        }
        if (!Library()) {
            return false;
        }
    }
    return false;
}

// Notes a library id for KnownLibrary and refuses one declared twice. The name is read to move the
// cursor past it and is not kept.
bool BoundReader::Library() {
    std::int32_t id = 0;
    std::string_view name;
    if (!Int32(id) || !Text(name) ||
        std::find(_libraries.begin(), _libraries.end(), id) != _libraries.end()) {
        return false;
    }
    _libraries.push_back(id);
    return true;
}

// Gives the table entry of an id, growing the table when needed, or nullptr for an id out of
// range. Negative ids have a table of their own, and the id is widened before its sign changes
// because the lowest 32-bit value has no positive counterpart. Growth can move a table, so a
// pointer from an earlier call must not be used after a later one.
BoundReader::IdEntry* BoundReader::Entry(std::int32_t id) {
    // Ids count the records and references of the stream, so a plain stream's are below its length.
    const std::int64_t magnitude = id < 0 ? -static_cast<std::int64_t>(id) : id;
    // This also bounds memory: a 1,000-byte stream that names id 2,000,000,000 is refused instead
    // of getting a table of that length.
    if (magnitude > _end - _begin) {
        return nullptr;
    }
    std::vector<IdEntry>& table = id < 0 ? _negative : _positive;
    const auto index = static_cast<std::size_t>(magnitude);
    if (index >= table.size()) {
        // At least doubling keeps rising ids from causing a resize each time: id 5 makes an empty
        // table 6 long, id 6 makes it 12, and ids 7 to 11 then fit.
        table.resize(std::max(index + 1, 2 * table.size()));
    }
    return &table[index];
}

// Leaves a target for the record that will carry this id. The entry's index leads to the fixup,
// and _pending counts the ids still waiting, which must be 0 at the end. The address is kept as
// given, so the memory it points into must not move until the record is read.
bool BoundReader::Await(std::int32_t id, const Fixup& fixup) {
    IdEntry* entry = Entry(id);
    if (entry == nullptr || entry->state != State::Free) {
        return false; // shared, cyclic or defined before its reference: for the general reader
    }
    entry->state = State::Pending;
    entry->index = static_cast<std::uint32_t>(_fixups.size());
    _fixups.push_back(fixup);
    ++_pending;
    return true;
}

// Counted as the general reader counts the graph it builds: each record's slots and itself, each time it
// is reached.
bool BoundReader::Charge(std::size_t values, std::size_t stringBytes) {
    // Compared by subtraction so that a huge request cannot wrap a sum: with a limit of 100 and 98
    // used, 3 is more than the 2 left. The totals change only on success and so stay within their
    // limits.
    if (values > _limits.maxValues - _values || stringBytes > _limits.maxStringBytes - _stringBytes) {
        return false;
    }
    _values += values;
    _stringBytes += stringBytes;
    return true;
}

// ================================================================================================
// 3. Class records and their members
// ================================================================================================

bool BoundReader::ClassHeader(RecordType type, std::int32_t& id, std::int32_t& layout) {
    // A short record names an earlier id whose full record carried the member list. The layout is
    // not entered under the short record's own id, so later short records must name the full one
    // too.
    if (type == RecordType::ClassWithId) {
        std::int32_t metadataId = 0;
        if (!Int32(id) || !Int32(metadataId)) {
            return false;
        }
        const IdEntry* described = Entry(metadataId);
        if (described == nullptr || described->layout < 0) {
            return false;
        }
        layout = described->layout;
        return true;
    }
    Layout made;
    std::int32_t count = 0;
    // A member name takes at least its length byte, so a count above the bytes left cannot be
    // true. Refusing it here bounds the loops below.
    if (!Int32(id) || !Text(made.name) || !Int32(count) || count < 0 || count > _end - _cursor) {
        return false;
    }
    // The member data of the layouts lies in three parallel vectors, and a layout is a range in
    // them. Each loop below must add one entry per member, or the ranges of later layouts would no
    // longer line up.
    made.first = static_cast<std::uint32_t>(_memberNames.size());
    made.count = static_cast<std::uint32_t>(count);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string_view name;
        if (!Text(name)) {
            return false;
        }
        _memberNames.push_back(name);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t code = 0;
        if (!Byte(code) || code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            return false;
        }
        _memberTypes.push_back(static_cast<BinaryType>(code));
    }
    // The extra type data follows after the last type code, hence another pass. A member without a
    // primitive type still gets a Null entry, to keep the vectors in step.
    for (std::int32_t i = 0; i < count; ++i) {
        PrimitiveType primitive = PrimitiveType::Null;
        std::string_view name;
        switch (_memberTypes[made.first + i]) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            std::uint8_t code = 0;
            if (!Byte(code) || !ValuePrimitiveType(code)) {
                return false;
            }
            primitive = static_cast<PrimitiveType>(code);
            break;
        }
        case BinaryType::SystemClass:
            // The member's declared class name is read past and dropped; what the member really
            // holds is checked when its own record is read.
            if (!Text(name)) {
                return false;
            }
            break;
        case BinaryType::Class:
            if (!Text(name) || !KnownLibrary()) {
                return false;
            }
            break;
        default:
            break;
        }
        _memberPrimitives.push_back(primitive);
    }
    if (type == RecordType::ClassWithMembersAndTypes) {
        if (!KnownLibrary()) {
            return false;
        }
    }
    const auto member = [&](std::uint32_t i) { return made.first + i; };
    // These two shapes are worked out once per layout, so short records that reuse it need no more
    // name comparisons. The count is tested first because it makes the member indexes after it
    // valid.
    made.enumValue = count == 1 && PlainMemberName(_memberNames[member(0)]) == kEnumValueMember &&
                     _memberTypes[member(0)] == BinaryType::Primitive &&
                     _memberPrimitives[member(0)] == PrimitiveType::Int32;
    made.list = count == 3 && IsListTypeName(made.name) && _memberNames[member(0)] == "_items" &&
                _memberNames[member(1)] == "_size" && _memberNames[member(2)] == "_version" &&
                _memberTypes[member(0)] != BinaryType::Primitive &&
                _memberTypes[member(1)] == BinaryType::Primitive &&
                _memberPrimitives[member(1)] == PrimitiveType::Int32 &&
                _memberTypes[member(2)] == BinaryType::Primitive &&
                _memberPrimitives[member(2)] == PrimitiveType::Int32;
    // An id may describe a class once. The entry's state is left alone here; the callers check and
    // set it.
    IdEntry* entry = Entry(id);
    if (entry == nullptr || entry->layout >= 0) {
        return false;
    }
    entry->layout = static_cast<std::int32_t>(_layouts.size());
    layout = entry->layout;
    // Adding a layout can move the vector, which is why callers get an index and not a reference.
    _layouts.push_back(made);
    return true;
}

// The record's members are the plan's, by the same names in the same order, each typed as its kind is.
bool BoundReader::Matches(const Layout& layout, const ClassPlan& plan) const {
    // A member that is missing, added, renamed or moved makes this fail. Members depends on that
    // strictness, since it then reads the values by the plan alone.
    const ClassDescriptor& descriptor = *plan.descriptor;
    if (layout.name != descriptor.fullName || layout.count != plan.fields.size()) {
        return false;
    }
    for (std::uint32_t i = 0; i < layout.count; ++i) {
        const std::size_t at = layout.first + i;
        if (_memberNames[at] != descriptor.members[i].recordedName) {
            return false;
        }
        const BinaryType type = _memberTypes[at];
        const bool classType = type == BinaryType::Class || type == BinaryType::SystemClass;
        bool fits = false;
        switch (plan.fields[i].kind) {
        case MemberKind::Int32:
            fits = type == BinaryType::Primitive && _memberPrimitives[at] == PrimitiveType::Int32;
            break;
        case MemberKind::Boolean:
            fits = type == BinaryType::Primitive && _memberPrimitives[at] == PrimitiveType::Boolean;
            break;
        case MemberKind::Single:
            fits = type == BinaryType::Primitive && _memberPrimitives[at] == PrimitiveType::Single;
            break;
        case MemberKind::String:
            fits = type == BinaryType::String;
            break;
        // An enum, an object and a list all appear as class types here; the record read for the
        // member later shows which one it is.
        case MemberKind::Enum:
        case MemberKind::Object:
        case MemberKind::StringList:
        case MemberKind::Int32List:
        case MemberKind::ObjectList:
            fits = classType;
            break;
        }
        if (!fits) {
            return false;
        }
    }
    return true;
}

const HeldChoice* BoundReader::Choose(Layout& layout, const HeldTypes& held) const {
    // The last lookup is remembered in the layout, so a run of objects of one class for the same
    // field searches by name once. A miss is remembered too, as nullptr.
    if (layout.heldIn != &held) {
        const auto it = held.byName.find(layout.name);
        layout.heldIn = &held;
        layout.heldChoice = it == held.byName.end() ? nullptr : &it->second;
    }
    return layout.heldChoice;
}

// Takes a class record that stands on its own and fills the target waiting for its id. A record
// that nothing awaits, or a second one for the same id, is refused.
bool BoundReader::ObjectRecord(RecordType type) {
    std::int32_t id = 0;
    std::int32_t layout = 0;
    if (!ClassHeader(type, id, layout)) {
        return false;
    }
    IdEntry* entry = Entry(id);
    if (entry == nullptr || entry->state != State::Pending) {
        return false;
    }
    const Fixup fixup = _fixups[entry->index]; // a copy: the members below add fixups
    // Only lists that wait for one shared array are chained through `next`, and a class record
    // cannot be that array.
    if (fixup.next >= 0) {
        return false;
    }
    // Marked before the members are read, so a member that refers back to its own object finds the
    // id taken and Await refuses the cycle.
    entry->state = State::Defined;
    --_pending;
    switch (fixup.what) {
    case Fixup::What::Object:
        return Members(layout, *fixup.plan, fixup.target, fixup.depth);
    case Fixup::What::Held: {
        const HeldChoice* choice = Choose(_layouts[layout], *fixup.field->held);
        // The new object is placed in its owning pointer before its members are read, so a failure
        // further on does not leak it.
        return choice != nullptr && Members(layout, *choice->plan, choice->make(fixup.target), fixup.depth);
    }
    case Fixup::What::List:
        return ListRecord(layout, fixup);
    case Fixup::What::Items:
        break;
    }
    return false;
}

bool BoundReader::Members(std::int32_t layoutIndex, const ClassPlan& plan, void* object, std::size_t depth) {
    // Use this reference only before the loop below: an enum field can add a layout through
    // ClassHeader and move the vector.
    Layout& layout = _layouts[layoutIndex];
    // The names are compared for the first record of a layout; the following ones skip this as
    // long as the plan stays the same.
    if (layout.matched != &plan) {
        if (!Matches(layout, plan)) {
            return false;
        }
        layout.matched = &plan;
    }
    // An object with three fields costs 4 values. The depth limit concerns objects with fields:
    // with a limit of 2, depths 0 and 1 pass, and depth 2 passes only for an object without
    // fields.
    if (!Charge(plan.fields.size() + 1) || (!plan.fields.empty() && depth >= _limits.maxDepth)) {
        return false;
    }
    auto* base = static_cast<std::byte*>(object);
    // The values stand in the stream without names, so the order of plan.fields alone assigns
    // them; Matches has confirmed that it is the recorded order.
    for (const FieldPlan& field : plan.fields) {
        if (!Field(field, base + field.offset, depth)) {
            return false;
        }
    }
    return true;
}

// Reads one member value into the field at `where`. Numbers, enums, strings and nulls are finished
// here, while a list or an object leaves a fixup one level deeper.
bool BoundReader::Field(const FieldPlan& field, void* where, std::size_t depth) {
    switch (field.kind) {
    case MemberKind::Int32:
        return Int32(*static_cast<std::int32_t*>(where));
    case MemberKind::Boolean: {
        std::uint8_t byte = 0;
        if (!Byte(byte)) {
            return false;
        }
        *static_cast<bool*>(where) = byte != 0;
        return true;
    }
    case MemberKind::Single: {
        std::int32_t bits = 0;
        if (!Int32(bits)) {
            return false;
        }
        // The four bytes are the float's own bits, so they are copied and not converted as a
        // number.
        std::memcpy(where, &bits, sizeof bits);
        return true;
    }
    case MemberKind::Enum: {
        std::int32_t value = 0;
        if (!EnumValue(depth + 1, value)) {
            return false;
        }
        field.setEnum(where, value);
        return true;
    }
    default:
        break;
    }
    std::uint8_t code = 0;
    if (!ValueCode(code)) {
        return false;
    }
    // A single field accepts the plain null record alone; the null runs used in arrays fail the
    // checks below.
    const bool null = code == static_cast<std::uint8_t>(RecordType::ObjectNull);
    if (field.kind == MemberKind::String) {
        if (null) {
            if (!field.nullable) {
                return false;
            }
            static_cast<std::optional<std::string>*>(where)->reset();
            return true;
        }
        std::string_view text;
        if (!StringValue(code, text)) {
            return false;
        }
        if (field.nullable) {
            static_cast<std::optional<std::string>*>(where)->emplace(text);
        } else {
            static_cast<std::string*>(where)->assign(text);
        }
        return true;
    }
    // Null for a list or for an object held by value falls through to the next check and fails
    // there, because the code is not a reference.
    if (null && field.kind == MemberKind::Object && field.nullable) {
        field.clearHeld(where);
        return true;
    }
    std::int32_t id = 0;
    if (code != static_cast<std::uint8_t>(RecordType::MemberReference) || !Int32(id)) {
        return false;
    }
    if (field.kind != MemberKind::Object) {
        // The plan is left out for lists and held objects: the fixup carries the field, from which
        // the later record gets the element kind or the classes to choose from.
        return Await(id, Fixup{Fixup::What::List, depth + 1, where, nullptr, &field});
    }
    if (field.nullable) {
        return Await(id, Fixup{Fixup::What::Held, depth + 1, where, nullptr, &field});
    }
    return Await(id, Fixup{Fixup::What::Object, depth + 1, where, field.objectPlan});
}

// A string defined in place, or one defined before and referenced again.
bool BoundReader::StringValue(std::uint8_t code, std::string_view& text) {
    // A reference is charged like a definition: a 10-byte string defined once and referenced three
    // times costs 40 string bytes.
    std::int32_t id = 0;
    if (!Int32(id)) {
        return false;
    }
    IdEntry* entry = Entry(id);
    if (entry == nullptr) {
        return false;
    }
    if (code == static_cast<std::uint8_t>(RecordType::MemberReference)) {
        // A reference must point back to a string already read; one that runs ahead of its string
        // is refused.
        if (entry->state != State::String) {
            return false;
        }
        text = _strings[entry->index];
        return Charge(1, text.size());
    }
    if (code != static_cast<std::uint8_t>(RecordType::BinaryObjectString) || entry->state != State::Free ||
        !Text(text)) {
        return false;
    }
    // Text moved the cursor, not the tables: `entry` still stands.
    entry->state = State::String;
    entry->index = static_cast<std::uint32_t>(_strings.size());
    _strings.push_back(text);
    return Charge(1, text.size());
}

// An enum value: a value-type record in place whose one member is value__.
bool BoundReader::EnumValue(std::size_t depth, std::int32_t& value) {
    std::uint8_t code = 0;
    if (!ValueCode(code)) {
        return false;
    }
    const auto type = static_cast<RecordType>(code);
    if (type != RecordType::ClassWithId && type != RecordType::SystemClassWithMembersAndTypes &&
        type != RecordType::ClassWithMembersAndTypes) {
        return false;
    }
    std::int32_t id = 0;
    std::int32_t layout = 0;
    // The charge of 2 covers the record and its one slot. ClassHeader leaves the cursor at the
    // value itself, which is read last.
    if (!ClassHeader(type, id, layout) || !_layouts[layout].enumValue || depth >= _limits.maxDepth ||
        !Charge(2)) {
        return false;
    }
    IdEntry* entry = Entry(id);
    // The id must be unused, as the value stands in place and nothing waits for it. Marking it
    // Defined keeps later references and records from taking it.
    if (entry == nullptr || entry->state != State::Free) {
        return false;
    }
    entry->state = State::Defined;
    return Int32(value);
}

// ================================================================================================
// 4. Lists and their _items arrays
// ================================================================================================

bool BoundReader::ListRecord(std::int32_t layout, const Fixup& fixup) {
    // The 4 values are the list record and its three members.
    if (!_layouts[layout].list || fixup.depth >= _limits.maxDepth || !Charge(4)) {
        return false;
    }
    std::uint8_t code = 0;
    std::int32_t itemsId = 0;
    std::int32_t size = 0;
    std::int32_t version = 0;
    // The version is read to move the cursor past it and is not used. The size goes into the
    // fixup, to be compared with the array's length.
    if (!ValueCode(code) || code != static_cast<std::uint8_t>(RecordType::MemberReference) ||
        !Int32(itemsId) || !Int32(size) || !Int32(version) || size < 0) {
        return false;
    }
    // The array will fill the same vector that this list record was meant for, so target and field
    // are passed on unchanged.
    const Fixup items{Fixup::What::Items, fixup.depth + 1, fixup.target, nullptr, fixup.field, size};
    IdEntry* entry = Entry(itemsId);
    if (entry == nullptr) {
        return false;
    }
    switch (entry->state) {
    case State::Free:
        return Await(itemsId, items);
    case State::Pending: {
        // Empty lists of one element type share one empty array.
        if (_fixups[entry->index].what != Fixup::What::Items) {
            return false;
        }
        // Puts the new fixup ahead of the one already waiting: if the entry gave 4 and this one
        // becomes 7, the entry now gives 7, whose `next` is 4. _pending stays the same because it
        // is still one id that waits.
        Fixup shared = items;
        shared.next = static_cast<std::int32_t>(entry->index);
        entry->index = static_cast<std::uint32_t>(_fixups.size());
        _fixups.push_back(shared);
        return true;
    }
    // The empty array came before this list, so the list is finished at once. The element type
    // passed along is not looked at when the length is 0.
    case State::EmptyArray:
        return size == 0 && Charge(1) && Items(items, Elements::Object, PrimitiveType::Null, 0);
    default:
        return false;
    }
}

// Reads the array header, works out the kind of its elements and hands them to the list or lists
// waiting for the id.
bool BoundReader::ArrayRecord(RecordType type) {
    std::int32_t id = 0;
    std::int32_t length = 0;
    Elements elements = Elements::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    if (!Int32(id)) {
        return false;
    }
    if (type == RecordType::BinaryArray) {
        std::uint8_t arrayType = 0;
        std::int32_t rank = 0;
        std::uint8_t elementType = 0;
        // Only a one-dimensional array without lower bounds is accepted, so a single length
        // follows the rank.
        if (!Byte(arrayType) || arrayType != static_cast<std::uint8_t>(BinaryArrayType::Single) ||
            !Int32(rank) || rank != 1 || !Int32(length) || !Byte(elementType)) {
            return false;
        }
        std::string_view name;
        switch (static_cast<BinaryType>(elementType)) {
        case BinaryType::Primitive: {
            std::uint8_t code = 0;
            if (!Byte(code) || !ValuePrimitiveType(code)) {
                return false;
            }
            elements = Elements::Primitive;
            primitive = static_cast<PrimitiveType>(code);
            break;
        }
        case BinaryType::String:
            elements = Elements::String;
            break;
        case BinaryType::Object:
            break;
        case BinaryType::SystemClass:
            if (!Text(name)) {
                return false;
            }
            break;
        case BinaryType::Class:
            if (!Text(name) || !KnownLibrary()) {
                return false;
            }
            break;
        default:
            return false;
        }
    } else {
        if (!Int32(length)) {
            return false;
        }
        if (type == RecordType::ArraySinglePrimitive) {
            std::uint8_t code = 0;
            if (!Byte(code) || !ValuePrimitiveType(code)) {
                return false;
            }
            elements = Elements::Primitive;
            primitive = static_cast<PrimitiveType>(code);
        } else if (type == RecordType::ArraySingleString) {
            elements = Elements::String;
        }
    }
    IdEntry* entry = Entry(id);
    if (length < 0 || entry == nullptr || entry->state != State::Pending ||
        _fixups[entry->index].what != Fixup::What::Items) {
        return false;
    }
    // EmptyArray lets later lists refer to this array again, while Defined makes ListRecord refuse
    // them.
    entry->state = length == 0 ? State::EmptyArray : State::Defined;
    --_pending;
    // Taken out now, because reading elements can grow the id table and leave `entry` dangling.
    const std::int32_t first = static_cast<std::int32_t>(entry->index);
    if (length == 0) {
        // Walks the chain of lists that share the array. With a length of 0, Items adds no fixups,
        // so the reference into _fixups stays valid during the call.
        for (std::int32_t at = first; at >= 0; at = _fixups[at].next) {
            if (!Charge(1) || !Items(_fixups[at], elements, primitive, 0)) {
                return false;
            }
        }
        return true;
    }
    // Copied because elements can add fixups and move the vector. A non-empty array may serve one
    // list, so a chain is refused. The charge follows the array's length and not the list's size:
    // 4 slots with 3 in use cost 5.
    const Fixup fixup = _fixups[first];
    return fixup.next < 0 && fixup.depth < _limits.maxDepth && Charge(static_cast<std::size_t>(length) + 1) &&
           Items(fixup, elements, primitive, length);
}

// The elements of one list: its first _size from the array, the rest of the array nulls (or padding).
bool BoundReader::Items(const Fixup& fixup, Elements elements, PrimitiveType primitive, std::int32_t length) {
    const FieldPlan& field = *fixup.field;
    const auto count = static_cast<std::size_t>(fixup.count);
    if (fixup.count > length) {
        return false;
    }
    if (field.kind == MemberKind::Int32List) {
        auto& list = *static_cast<std::vector<std::int32_t>*>(fixup.target);
        list.clear();
        if (length == 0) {
            return true;
        }
        // The whole array is measured against the bytes left before the vector grows, so Int32
        // cannot fail in the loop below.
        const auto bytes = static_cast<std::size_t>(length) * 4;
        if (elements != Elements::Primitive || primitive != PrimitiveType::Int32 ||
            bytes > static_cast<std::size_t>(_end - _cursor)) {
            return false;
        }
        list.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::int32_t value = 0;
            Int32(value);
            list[i] = value;
        }
        // Skips the unused tail: with a length of 4 and a count of 3, that is 4 bytes.
        _cursor += (static_cast<std::size_t>(length) - count) * 4;
        return true;
    }
    std::vector<std::string>* strings = nullptr;
    std::byte* objects = nullptr;
    if (field.kind == MemberKind::StringList) {
        strings = static_cast<std::vector<std::string>*>(fixup.target);
        strings->clear();
        strings->resize(count);
        if (length != 0 && elements != Elements::String) {
            return false;
        }
    } else {
        // The vector gets its final size before slot addresses go into fixups; resizing it later
        // would leave them dangling.
        objects = static_cast<std::byte*>(field.resizeObjects(fixup.target, count));
        if (length != 0 && elements != Elements::Object) {
            return false;
        }
    }
    const auto total = static_cast<std::size_t>(length);
    // `i` counts array slots and not records: with a length of 8 and a count of 5, five references
    // and a null run of 3 bring it to 8.
    for (std::size_t i = 0; i < total;) {
        std::uint8_t code = 0;
        if (!ValueCode(code)) {
            return false;
        }
        if (IsNullRecord(code)) {
            std::int32_t run = 1;
            if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
                std::uint8_t small = 0;
                if (!Byte(small)) {
                    return false;
                }
                run = small;
            } else if (code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple) && !Int32(run)) {
                return false;
            }
            // A run below 1 would keep the loop from advancing, and one beyond the end would cover
            // slots the array does not have.
            if (run < 1 || static_cast<std::size_t>(run) > total - i) {
                return false;
            }
            // A list's own elements are null only where it may hold null: held objects.
            if (i < count && (strings != nullptr || field.objectPlan != nullptr)) {
                return false;
            }
            i += static_cast<std::size_t>(run);
            continue;
        }
        if (strings != nullptr) {
            std::string_view text;
            if (!StringValue(code, text)) {
                return false;
            }
            // A string beyond the list's size is still read, which makes its id known to later
            // references, and is then dropped.
            if (i < count) {
                (*strings)[i].assign(text);
            }
            ++i;
            continue;
        }
        std::int32_t id = 0;
        // An object reference beyond the list's size is refused, since the vector has no slot for
        // it.
        if (i >= count || code != static_cast<std::uint8_t>(RecordType::MemberReference) || !Int32(id)) {
            return false;
        }
        // The element type is not known here, so the slot is found by its size in bytes.
        void* slot = objects + i * field.elementSize;
        const bool queued =
            field.objectPlan != nullptr
                ? Await(id, Fixup{Fixup::What::Object, fixup.depth + 1, slot, field.objectPlan})
                : Await(id, Fixup{Fixup::What::Held, fixup.depth + 1, slot, nullptr, &field});
        if (!queued) {
            return false;
        }
        ++i;
    }
    return true;
}

} // namespace Engine::Serialization

// The same records, ids and order as NrbfWriter's WriteSession (see NrbfWriter.h for the rules), taken from
// the bound objects through their plans.

#include "engine/serialization/BoundWriter.h"

#include "engine/serialization/ByteWriter.h"
#include "engine/serialization/NrbfFormat.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Engine::Serialization {

namespace {

// Last value the id counter may hold. Handing it out already sets _idsExhausted, so the highest id
// in a finished stream is 2147483646. It also bounds list lengths, which are written as Int32.
constexpr std::int64_t kMaxId = std::numeric_limits<std::int32_t>::max();

// One record that has been given an id and referred to, but not written yet. The pointers borrow
// from the caller's objects and from the plans, so neither may move or change until Run returns.
// Capacity is used for Items alone and is 0 for the other kinds.
struct Pending {
    enum class What : std::uint8_t { Object, List, Items };
    What what = What::Object;
    const void* value = nullptr;
    const ClassPlan* plan = nullptr;  // Object
    const FieldPlan* field = nullptr; // List, Items
    std::int32_t id = 0;
    std::int32_t capacity = 0;
};

// What an id stands for. Objects need the class name beside the address, because a member stored
// at offset 0 has the same address as its owner: without the name the two would compare equal and
// share an id. Equal-value strings and empty arrays leave the pointer null and go by text alone.
struct Identity {
    enum class Kind : std::uint8_t { None, Object, List, String, Items, EmptyItems, Library };
    Kind kind = Kind::None;
    const void* pointer = nullptr;
    std::string_view text;

    bool operator==(const Identity& other) const {
        return kind == other.kind && pointer == other.pointer && text == other.text;
    }
};

// Writes one stream, breadth first. Run takes entries from _queue, and the Write method for each
// gives its children ids, writes references to them and appends them to the same queue. Strings
// and enum values are written in place instead. Ids, libraries and described classes accumulate
// over the whole run, so a session serves one call of Run.
class Session {
public:
    explicit Session(WriterOptions options) : _options(options) { _out.Reserve(4096); }

    std::optional<std::vector<std::byte>> Run(const ClassPlan& plan, const void* root);

private:
    void Byte(std::uint8_t value) { _out.WriteByte(value); }
    void Code(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Code(BinaryType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Code(PrimitiveType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t value) { _out.WriteInt32(value); }
    void Text(std::string_view text) { _out.WriteLengthPrefixedString(text); }

    std::int32_t Id(const Identity& identity, bool& isNew);
    std::int32_t ValueTypeId();
    std::int32_t LibraryId(const std::string& library);
    template <typename Key>
    static const std::int32_t* Find(const std::vector<std::pair<Key, std::int32_t>>& table, const Key& key);
    // The object a held slot points to, with its class's plan; false for a class that is not bound.
    bool Held(const FieldPlan& field, const void* slot, const void*& object, const ClassPlan*& plan) const;

    bool WriteObject(const Pending& pending);
    bool WriteList(const Pending& pending);
    bool WriteItems(const Pending& pending);
    void WriteString(const std::string& text);
    void WriteEnum(const EnumDescriptor& descriptor, std::int32_t value);
    void WriteReference(std::int32_t id) {
        Code(RecordType::MemberReference);
        Int32(id);
    }
    // Call this only after the library has been through LibraryId. It runs in the middle of a
    // record, where a library seen for the first time would put its own BinaryLibrary record
    // between the bytes of the current one.
    void WriteClassTypeInfo(const std::string& name, const std::string& library) {
        Text(name);
        if (!library.empty()) {
            Int32(LibraryId(library));
        }
    }
    void FlushNulls();

    WriterOptions _options;
    ByteWriter _out;
    std::vector<Pending> _queue;
    std::size_t _next = 0;
    // Wider than the ids themselves, so that stepping past the Int32 maximum can be detected by
    // comparison rather than overflowing. Positive and negative ids both draw on it.
    std::int64_t _nextId = 1;
    bool _idsExhausted = false;
    // The identity last passed to Id, and below it the id it got. For kinds without a table of
    // their own this is the one way a repeat is recognised.
    Identity _previous;
    std::int32_t _previousId = 0;
    // The keys are views into the caller's strings, not copies, so those strings have to stay in
    // place for the whole session.
    std::unordered_map<std::string_view, std::int32_t> _stringIds;
    std::vector<std::pair<std::string_view, std::int32_t>> _emptyItemsIds; // by list type name
    std::vector<std::pair<const void*, std::int32_t>> _libraryIds;         // by library name
    std::vector<std::pair<std::string_view, std::int32_t>> _listRecords;   // by list type name
    std::vector<std::pair<const void*, std::int32_t>> _described; // class or enum descriptor -> record id
    struct MemberClass {
        const ClassDescriptor* descriptor;
        const void* object;
        const ClassPlan* plan;
    };
    std::vector<MemberClass> _members; // WriteObject's, kept for its capacity
    // Nulls counted but not yet written. WriteItems flushes them before it returns successfully,
    // so the count is zero whenever the next queued record starts.
    std::size_t _pendingNulls = 0;
};

std::optional<std::vector<std::byte>> Session::Run(const ClassPlan& plan, const void* root) {
    bool isNew = false;
    // The root takes its id before anything else does, so it is 1, and the header can name it
    // before the root's record exists.
    const std::int32_t rootId = Id(Identity{Identity::Kind::Object, root, plan.descriptor->fullName}, isNew);
    Code(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1); // header id, as the .NET serializer writes it
    Int32(1);  // format version 1.0
    Int32(0);
    _queue.push_back(Pending{Pending::What::Object, root, &plan, nullptr, rootId, 0});
    while (_next < _queue.size()) {
        // A copy, not a reference: the Write methods append to _queue, and when the vector
        // reallocates, a reference into it would dangle.
        const Pending pending = _queue[_next++];
        bool written = true;
        switch (pending.what) {
        case Pending::What::Object:
            written = WriteObject(pending);
            break;
        case Pending::What::List:
            written = WriteList(pending);
            break;
        case Pending::What::Items:
            written = WriteItems(pending);
            break;
        }
        if (!written) {
            return std::nullopt;
        }
    }
    // Checked once at the end: after the counter runs out, ids repeat, so everything written is
    // discarded. The clamped counter lets the loop finish without producing values outside Int32.
    if (_idsExhausted) {
        return std::nullopt;
    }
    Code(RecordType::MessageEnd);
    return _out.Take();
}

std::int32_t Session::Id(const Identity& identity, bool& isNew) {
    // An immediate repeat returns early and uses up no number, unlike a repeat found in the tables
    // below. ValueTypeId does not touch _previous, so an enum value in between does not break the
    // repeat.
    if (_previous.kind != Identity::Kind::None && identity == _previous) {
        isNew = false;
        return _previousId;
    }
    const auto candidate = static_cast<std::int32_t>(_nextId);
    std::int32_t id = candidate;
    isNew = true;
    if (identity.kind == Identity::Kind::String) {
        const auto [it, inserted] = _stringIds.try_emplace(identity.text, candidate);
        isNew = inserted;
        id = it->second;
    } else if (identity.kind == Identity::Kind::EmptyItems) {
        if (const std::int32_t* known = Find(_emptyItemsIds, identity.text)) {
            isNew = false;
            id = *known;
        } else {
            _emptyItemsIds.emplace_back(identity.text, candidate);
        }
    }
    // The counter moves on even when a table supplied an older id. Starting at 5, the strings "a",
    // "b", "a" under EqualValues get 5, 6 and 5, and the next new identity gets 8, not 7. Moving
    // this step into the new-id case would shift all later ids.
    if (++_nextId > kMaxId) {
        _idsExhausted = true;
        _nextId = kMaxId;
    }
    _previous = identity;
    _previousId = id;
    return id;
}

// Value types get negative ids from the shared counter: if the next number is 5, an enum value
// becomes -5 and the next string 6. Nothing is looked up, so equal enum values still get an id
// each.
std::int32_t Session::ValueTypeId() {
    const auto id = static_cast<std::int32_t>(-_nextId);
    if (++_nextId > kMaxId) {
        _idsExhausted = true;
        _nextId = kMaxId;
    }
    return id;
}

template <typename Key>
const std::int32_t* Session::Find(const std::vector<std::pair<Key, std::int32_t>>& table, const Key& key) {
    // The entries must be bound by reference, since the address of the id is returned. That
    // pointer is good only until the table next grows, so callers read the id before they append.
    for (const auto& [known, id] : table) {
        if (known == key) {
            return &id;
        }
    }
    return nullptr;
}

// Libraries are keyed by the address of their name: every name comes from a registered descriptor, and one
// library's descriptors may hold it in several strings, so an unknown address is compared by text as well.
std::int32_t Session::LibraryId(const std::string& library) {
    // An empty name means a system class, which names no library in its record. No record is
    // written and no id is used.
    if (library.empty()) {
        return 0;
    }
    if (const std::int32_t* known = Find(_libraryIds, static_cast<const void*>(&library))) {
        return *known;
    }
    for (std::size_t i = 0; i < _libraryIds.size(); ++i) {
        if (*static_cast<const std::string*>(_libraryIds[i].first) == library) {
            const std::int32_t id = _libraryIds[i].second; // before the table grows
            // The second address is stored with the same id, so the next lookup through it
            // succeeds by address without comparing text.
            _libraryIds.emplace_back(&library, id);
            return id;
        }
    }
    bool isNew = false;
    // The id is taken and the BinaryLibrary record written at once, so this may be called only
    // between records. The callers pass every library they need through here before they write
    // their own record code.
    const std::int32_t id = Id(Identity{Identity::Kind::Library, &library, library}, isNew);
    _libraryIds.emplace_back(&library, id);
    FlushNulls();
    Code(RecordType::BinaryLibrary);
    Int32(id);
    Text(library);
    return id;
}

// A null slot is a success with both object and plan null, and callers test the object for it.
// False means the slot holds a class missing from the field's byType table, which ends the whole
// write with no result.
bool Session::Held(const FieldPlan& field, const void* slot, const void*& object,
                   const ClassPlan*& plan) const {
    std::type_index type = typeid(void);
    object = field.heldObject(slot, type);
    if (object == nullptr) {
        plan = nullptr;
        return true;
    }
    const auto it = field.held->byType.find(type);
    if (it == field.held->byType.end()) {
        return false;
    }
    plan = it->second;
    return true;
}

// Works in three passes: find each member's class, write the libraries, then write the record with
// its values. Child objects are queued rather than written by recursion, which is also why the
// shared _members can serve as scratch space.
bool Session::WriteObject(const Pending& pending) {
    const ClassPlan& plan = *pending.plan;
    const ClassDescriptor& descriptor = *plan.descriptor;
    const auto* base = static_cast<const std::byte*>(pending.value);
    const std::int32_t libraryId = LibraryId(descriptor.library);

    // The class each object member records: the class of what it holds, else the declared one.
    _members.clear();
    for (const FieldPlan& field : plan.fields) {
        // One entry is added for every field, even those that are not objects, so that _members[i]
        // and plan.fields[i] stay in step for the loops below.
        MemberClass member{field.declared, nullptr, nullptr};
        if (field.kind == MemberKind::Object) {
            const void* slot = base + field.offset;
            if (field.nullable) {
                if (!Held(field, slot, member.object, member.plan)) {
                    return false;
                }
            } else {
                member.object = slot;
                member.plan = field.objectPlan;
            }
            if (member.plan != nullptr) {
                member.descriptor = member.plan->descriptor;
            }
        }
        _members.push_back(member);
    }
    // Libraries of member types come before the record that names them.
    for (std::size_t i = 0; i < plan.fields.size(); ++i) {
        // The returned ids are ignored here; the call matters for the library records it writes.
        // Later lookups, in WriteClassTypeInfo and WriteEnum, then find the id without writing a
        // record.
        if (plan.fields[i].kind == MemberKind::Enum) {
            LibraryId(plan.fields[i].enumDescriptor->library);
        } else if (plan.fields[i].kind == MemberKind::Object) {
            LibraryId(_members[i].descriptor->library);
        }
    }

    FlushNulls();
    // Names and types are spelled out for the first object of a class only. Later ones give their
    // own id, then the id of that first record, and go straight on to the values.
    if (const std::int32_t* described = Find(_described, static_cast<const void*>(&descriptor))) {
        Code(RecordType::ClassWithId);
        Int32(pending.id);
        Int32(*described);
    } else {
        const bool system = descriptor.library.empty();
        Code(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        Int32(pending.id);
        Text(descriptor.fullName);
        Int32(static_cast<std::int32_t>(descriptor.members.size()));
        // Names come from the descriptor but types and values from plan.fields, so the two must
        // have the same length and order; otherwise a reader would pair names with the wrong
        // values.
        for (const MemberDescriptor& member : descriptor.members) {
            Text(member.recordedName);
        }
        // The format wants the type codes of all members first and the details of all members
        // after them, hence two loops over the same fields. Both must treat each kind
        // consistently: a String has a code but no detail.
        for (std::size_t i = 0; i < plan.fields.size(); ++i) {
            const FieldPlan& field = plan.fields[i];
            switch (field.kind) {
            case MemberKind::Int32:
            case MemberKind::Boolean:
            case MemberKind::Single:
                Code(BinaryType::Primitive);
                break;
            case MemberKind::String:
                Code(BinaryType::String);
                break;
            case MemberKind::Enum:
                Code(field.enumDescriptor->library.empty() ? BinaryType::SystemClass : BinaryType::Class);
                break;
            case MemberKind::Object:
                Code(_members[i].descriptor->library.empty() ? BinaryType::SystemClass : BinaryType::Class);
                break;
            default:
                // The remaining kinds are lists. List`1 is a system class, so the second loop adds
                // its type name and no library.
                Code(BinaryType::SystemClass);
                break;
            }
        }
        for (std::size_t i = 0; i < plan.fields.size(); ++i) {
            const FieldPlan& field = plan.fields[i];
            switch (field.kind) {
            case MemberKind::Int32:
                Code(PrimitiveType::Int32);
                break;
            case MemberKind::Boolean:
                Code(PrimitiveType::Boolean);
                break;
            case MemberKind::Single:
                Code(PrimitiveType::Single);
                break;
            case MemberKind::String:
                break;
            case MemberKind::Enum:
                WriteClassTypeInfo(field.enumDescriptor->fullName, field.enumDescriptor->library);
                break;
            case MemberKind::Object:
                WriteClassTypeInfo(_members[i].descriptor->fullName, _members[i].descriptor->library);
                break;
            default:
                Text(field.listTypeName);
                break;
            }
        }
        if (!system) {
            Int32(libraryId);
        }
        _described.emplace_back(&descriptor, pending.id);
    }

    for (std::size_t i = 0; i < plan.fields.size(); ++i) {
        const FieldPlan& field = plan.fields[i];
        const void* where = base + field.offset;
        switch (field.kind) {
        case MemberKind::Int32: {
            std::int32_t value = 0;
            std::memcpy(&value, where, sizeof value);
            Int32(value);
            break;
        }
        case MemberKind::Boolean:
            Byte(*static_cast<const bool*>(where) ? 1 : 0);
            break;
        case MemberKind::Single:
            // The bit pattern is written unchanged, so negative zero and NaN payloads survive. A
            // numeric conversion to Int32 would lose the fraction.
            Int32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(*static_cast<const float*>(where))));
            break;
        case MemberKind::Enum:
            WriteEnum(*field.enumDescriptor, field.getEnum(where));
            break;
        case MemberKind::String: {
            const std::string* text = field.nullable
                                          ? (*static_cast<const std::optional<std::string>*>(where)
                                                 ? &**static_cast<const std::optional<std::string>*>(where)
                                                 : nullptr)
                                          : static_cast<const std::string*>(where);
            if (text == nullptr) {
                // Written directly rather than through _pendingNulls, so neighbouring null members
                // each keep their own record; only array elements are merged into runs.
                Code(RecordType::ObjectNull);
            } else {
                WriteString(*text);
            }
            break;
        }
        case MemberKind::Object: {
            const MemberClass& member = _members[i];
            if (member.object == nullptr) {
                Code(RecordType::ObjectNull);
                break;
            }
            bool isNew = false;
            // The id is fixed here, while the record follows when the queue reaches it. The
            // reference therefore points forward, and ids follow the order of mention.
            const std::int32_t id =
                Id(Identity{Identity::Kind::Object, member.object, member.descriptor->fullName}, isNew);
            _queue.push_back(Pending{Pending::What::Object, member.object, member.plan, nullptr, id, 0});
            WriteReference(id);
            break;
        }
        case MemberKind::StringList:
        case MemberKind::Int32List:
        case MemberKind::ObjectList: {
            bool isNew = false;
            const std::int32_t id = Id(Identity{Identity::Kind::List, where, {}}, isNew);
            _queue.push_back(Pending{Pending::What::List, where, nullptr, &field, id, 0});
            WriteReference(id);
            break;
        }
        }
    }
    return true;
}

// For Int32 and string lists `first` is left untouched; only object lists report where their
// elements start. The count alone can be asked for by omitting it.
std::size_t ListSize(const FieldPlan& field, const void* list, const void** first = nullptr) {
    const void* ignored = nullptr;
    switch (field.kind) {
    case MemberKind::Int32List:
        return static_cast<const std::vector<std::int32_t>*>(list)->size();
    case MemberKind::StringList:
        return static_cast<const std::vector<std::string>*>(list)->size();
    default:
        return field.countObjects(list, first != nullptr ? first : &ignored);
    }
}

// Writes a list as the .NET List`1 object with its three fields. The elements go into a separate
// array record, queued here and written by WriteItems.
bool Session::WriteList(const Pending& pending) {
    const FieldPlan& field = *pending.field;
    const std::size_t count = ListSize(field, pending.value);
    if (count > static_cast<std::size_t>(kMaxId)) {
        return false;
    }
    const auto size = static_cast<std::int32_t>(count);
    const std::int32_t capacity = NrbfWriter::AddedListCapacity(count);
    const ClassDescriptor* element = field.kind == MemberKind::ObjectList ? field.declared : nullptr;
    // Registers the element library before the list record begins. WriteItems names the same
    // library inside its array record and relies on finding it known by then.
    const std::int32_t elementLibrary = element != nullptr ? LibraryId(element->library) : 0;

    FlushNulls();
    if (const std::int32_t* recorded = Find(_listRecords, std::string_view(field.listTypeName))) {
        Code(RecordType::ClassWithId);
        Int32(pending.id);
        Int32(*recorded);
    } else {
        Code(RecordType::SystemClassWithMembersAndTypes);
        Int32(pending.id);
        Text(field.listTypeName);
        Int32(3);
        Text("_items");
        Text("_size");
        Text("_version");
        const bool systemElement = element != nullptr && element->library.empty();
        Code(field.kind == MemberKind::StringList  ? BinaryType::StringArray
             : field.kind == MemberKind::Int32List ? BinaryType::PrimitiveArray
             : systemElement                       ? BinaryType::SystemClass
                                                   : BinaryType::Class);
        Code(BinaryType::Primitive);
        Code(BinaryType::Primitive);
        if (field.kind == MemberKind::Int32List) {
            Code(PrimitiveType::Int32);
        } else if (field.kind == MemberKind::ObjectList) {
            Text(element->fullName + "[]");
            if (!systemElement) {
                Int32(elementLibrary);
            }
        }
        Code(PrimitiveType::Int32);
        Code(PrimitiveType::Int32);
        _listRecords.emplace_back(field.listTypeName, pending.id);
    }
    // An empty list holds its element type's one shared empty array.
    const Identity items = capacity == 0 ? Identity{Identity::Kind::EmptyItems, nullptr, field.listTypeName}
                                         : Identity{Identity::Kind::Items, pending.value, {}};
    bool isNew = false;
    const std::int32_t itemsId = Id(items, isNew);
    // Another empty list of the same type finds the known id, so it refers to the array already
    // queued and adds none. For two empty string lists the stream holds two list records and one
    // array of length 0.
    if (isNew) {
        _queue.push_back(Pending{Pending::What::Items, pending.value, nullptr, &field, itemsId, capacity});
    }
    WriteReference(itemsId);
    Int32(size);
    Int32(size); // _version: one Add per element
    return true;
}

// Writes the backing array at its full capacity, not just the elements in use. The capacity must
// be at least the element count: the unsigned subtractions below would wrap around otherwise.
bool Session::WriteItems(const Pending& pending) {
    const FieldPlan& field = *pending.field;
    const auto capacity = static_cast<std::size_t>(pending.capacity);
    FlushNulls();
    if (field.kind == MemberKind::Int32List) {
        const auto& list = *static_cast<const std::vector<std::int32_t>*>(pending.value);
        Code(RecordType::ArraySinglePrimitive);
        Int32(pending.id);
        Int32(pending.capacity);
        Code(PrimitiveType::Int32);
        for (std::size_t i = 0; i < capacity; ++i) {
            // Unused slots of an Int32 array are written as zeros, because primitive elements have
            // no null records. Three values with a capacity of 4 give one trailing 0.
            Int32(i < list.size() ? list[i] : 0);
        }
        return true;
    }
    if (field.kind == MemberKind::StringList) {
        const auto& list = *static_cast<const std::vector<std::string>*>(pending.value);
        Code(RecordType::ArraySingleString);
        Int32(pending.id);
        Int32(pending.capacity);
        for (const std::string& text : list) {
            WriteString(text);
        }
        // The spare slots become nulls: 5 strings with a capacity of 8 end in one record for 3
        // nulls.
        _pendingNulls += capacity - list.size();
        FlushNulls();
        return true;
    }
    const ClassDescriptor& element = *field.declared;
    Code(RecordType::BinaryArray);
    Int32(pending.id);
    Byte(static_cast<std::uint8_t>(BinaryArrayType::Single));
    Int32(1);
    Int32(pending.capacity);
    Code(element.library.empty() ? BinaryType::SystemClass : BinaryType::Class);
    WriteClassTypeInfo(element.fullName, element.library);
    const void* first = nullptr;
    const std::size_t count = ListSize(field, pending.value, &first);
    const auto* elements = static_cast<const std::byte*>(first);
    for (std::size_t i = 0; i < count; ++i) {
        const void* object = elements + i * field.elementSize;
        const ClassPlan* plan = field.objectPlan;
        // Without held types the elements are the objects themselves and the declared plan
        // applies. With them, each element is a slot to look through. Passing `object` twice works
        // because the slot is taken by value before the output is assigned.
        if (field.held != nullptr && !Held(field, object, object, plan)) {
            return false;
        }
        if (object == nullptr) {
            ++_pendingNulls; // runs of nulls are written as one record
            continue;
        }
        // Nulls counted so far belong before this element. For A, null, null, B the array gets a
        // reference, one record for 2 nulls, and a reference.
        FlushNulls();
        bool isNew = false;
        const std::int32_t id =
            Id(Identity{Identity::Kind::Object, object, plan->descriptor->fullName}, isNew);
        _queue.push_back(Pending{Pending::What::Object, object, plan, nullptr, id, 0});
        WriteReference(id);
    }
    // Spare slots join any null elements at the end of the list: one trailing null and 3 spare
    // slots make a single record for 4.
    _pendingNulls += capacity - count;
    FlushNulls();
    return true;
}

// With EqualValues, a text seen before anywhere in the stream becomes a reference to its first
// record. Otherwise the string goes by its address, for which Id keeps no table, so equal texts in
// different strings are each written in full.
void Session::WriteString(const std::string& text) {
    const Identity identity = _options.strings == StringReuse::EqualValues
                                  ? Identity{Identity::Kind::String, nullptr, text}
                                  : Identity{Identity::Kind::Object, &text, {}};
    bool isNew = false;
    const std::int32_t id = Id(identity, isNew);
    if (!isNew) {
        WriteReference(id);
        return;
    }
    Code(RecordType::BinaryObjectString);
    Int32(id);
    Text(text);
}

void Session::WriteEnum(const EnumDescriptor& descriptor, std::int32_t value) {
    // Taken before the library lookup, and for every value, including those whose enum is already
    // described. The first value's negative id is what later ClassWithId records of this enum
    // refer to.
    const std::int32_t id = ValueTypeId();
    const std::int32_t libraryId = LibraryId(descriptor.library);
    if (const std::int32_t* described = Find(_described, static_cast<const void*>(&descriptor))) {
        Code(RecordType::ClassWithId);
        Int32(id);
        Int32(*described);
    } else {
        const bool system = descriptor.library.empty();
        Code(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        Int32(id);
        Text(descriptor.fullName);
        Int32(1);
        Text(kEnumValueMember);
        Code(BinaryType::Primitive);
        Code(PrimitiveType::Int32);
        if (!system) {
            Int32(libraryId);
        }
        _described.emplace_back(&descriptor, id);
    }
    Int32(value);
}

// Picks the shortest form for the run: 1 null has a record with no count, 2 to 255 use a one-byte
// count, and 256 or more need an Int32. Does nothing when none are pending.
void Session::FlushNulls() {
    if (_pendingNulls == 0) {
        return;
    }
    if (_pendingNulls == 1) {
        Code(RecordType::ObjectNull);
    } else if (_pendingNulls < 256) {
        Code(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(_pendingNulls));
    } else {
        Code(RecordType::ObjectNullMultiple);
        Int32(static_cast<std::int32_t>(_pendingNulls));
    }
    _pendingNulls = 0;
}

} // namespace

// Each call gets a new session, so ids start at 1 again and nothing carries over. The result is
// empty when a held class is not bound, a list is too long for Int32, or the ids run out.
std::optional<std::vector<std::byte>> BoundWriter::Write(const ClassPlan& plan, const void* root) const {
    return Session(_options).Run(plan, root);
}

} // namespace Engine::Serialization

// Sections:
//   1. Session state: what is queued, the id counter and its identities
//   2. Ids and libraries
//   3. Checking values against the registry
//   4. Class objects and their member type info
//   5. Lists and their _items arrays
//   6. Strings, enums, references and null runs
//   7. NrbfWriter

#include "engine/serialization/NrbfWriter.h"

#include "engine/serialization/ByteWriter.h"
#include "engine/serialization/NrbfFormat.h"
#include "engine/serialization/TypeNames.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <limits>
#include <map>
#include <unordered_map>

namespace Engine::Serialization {

namespace {

// Highest id a signed 32-bit field can hold; also the cap on list sizes and default capacities.
constexpr std::int64_t kMaxId = std::numeric_limits<std::int32_t>::max();

// ================================================================================================
// 1. Session state: what is queued, the id counter and its identities
// ================================================================================================

struct ListShape {
    // Decides both the _items type info in WriteList and the kind of array record in WriteItems.
    MemberKind kind = MemberKind::StringList;
    std::string typeName;                     // System.Collections.Generic.List`1[[...]]
    const ClassDescriptor* element = nullptr; // ObjectList: the declared element class
    // Consulted for string and object elements; an Int32 list rejects a null element whatever this
    // says.
    bool elementsNullable = true;
};

// A record whose id has been handed out but whose body is still to be written. The pointers reach
// into the caller's graph and into _shapes, so neither may move or change before the queue is
// drained.
struct Pending {
    enum class What : std::uint8_t { Object, List, Items };
    What what = What::Object;
    const NrbfObject* object = nullptr;
    const NrbfList* list = nullptr;
    const ListShape* shape = nullptr;
    std::int32_t id = 0;
    // Set for Items alone: the array length to write, which may exceed the element count.
    std::int32_t capacity = 0;
};

// Identity of what may be referenced twice, for the id counter's "asked just before" rule.
struct Identity {
    // String and EmptyItems are looked up in a map by Id(), and Library in LibraryId(). Object and
    // Items are recognised again just when the same identity is asked for twice in a row.
    enum class Kind : std::uint8_t { None, Object, String, Items, EmptyItems, Library };
    Kind kind = Kind::None;
    const void* pointer = nullptr;
    std::string_view text;

    // The pointer is compared by address and the text by content, so two equal strings match as
    // String identities even when they are separate objects.
    bool operator==(const Identity& other) const {
        return kind == other.kind && pointer == other.pointer && text == other.text;
    }
};

// Holds the state of one write. Objects, lists and arrays are not nested in the output: a parent
// writes a reference and queues the child, and Run() writes the queued bodies in turn. Every
// record draws its id from one shared counter, so the order of Id(), ValueTypeId() and LibraryId()
// calls decides the numbers in the stream.
class WriteSession {
public:
    // A session serves a single Run(): the counter, the maps and the output are not reset
    // afterwards.
    WriteSession(const TypeRegistry& registry, WriterOptions options)
        : _registry(registry), _options(options) {}

    tl::expected<std::vector<std::byte>, NrbfError> Run(const NrbfObject& root);

private:
    using Result = tl::expected<void, NrbfError>;

    // Stamps the error with the number of bytes written so far, which tells how far the output had
    // got when the graph was rejected.
    tl::unexpected<NrbfError> Fail(std::string message) const {
        return tl::unexpected(NrbfError{std::move(message), _out.Size()});
    }
    // Gives the id for an identity and sets isNew to whether its record still has to be written.
    std::int32_t Id(const Identity& identity, bool& isNew);
    std::int32_t ValueTypeId();
    std::int32_t LibraryId(const std::string& library);
    // `where` names the value for a message; it is called only when one is needed.
    template <typename Where>
    tl::expected<const ClassDescriptor*, NrbfError>
    ObjectClass(const NrbfObject& object, std::string_view declared, const Where& where) const;
    // Returns nullptr when the element class of an object list is not registered.
    const ListShape* Shape(const MemberDescriptor& member);
    // The registry's lookups, remembered by the address of the name asked for: the graph names its classes
    // with the registry's own strings, so each is hashed once per write instead of once per object.
    const ClassDescriptor* FindClass(const std::string& name) const;
    const EnumDescriptor* FindEnum(const std::string& name) const;
    // The id of the record that described a class or enum, if one did.
    const std::int32_t* DescribedBy(const void* descriptor) const;
    // Checks one member without writing anything. List elements are not looked at here; WriteItems
    // checks them as it writes.
    Result CheckMember(const ClassDescriptor& owner, const MemberDescriptor& member, const NrbfValue& value);

    Result WriteObject(const Pending& pending);
    Result WriteList(const Pending& pending);
    Result WriteItems(const Pending& pending);
    // `values` must run parallel to the owner's members, because an object member's type is taken
    // from the object at the same index.
    void WriteMemberTypeInfo(const ClassDescriptor& owner, const std::vector<const NrbfValue*>& values);
    void WriteClassTypeInfo(const std::string& name, const std::string& library);
    void WriteString(const std::string& text);
    void WriteEnum(const EnumDescriptor& descriptor, std::int32_t value);
    void WriteReference(std::int32_t id);
    void Schedule(Pending pending) { _queue.push_back(pending); }
    void FlushNulls();

    const TypeRegistry& _registry;
    WriterOptions _options;
    ByteWriter _out;
    std::deque<Pending> _queue;
    // Kept in 64 bits so that stepping past kMaxId can be detected instead of overflowing.
    std::int64_t _nextId = 1;
    // Tested once, at the end of Run(), so that handing out an id needs no error path.
    bool _idsExhausted = false;
    // The last identity passed through Id() and the id it got; ValueTypeId() leaves both alone.
    Identity _previous;
    std::int32_t _previousId = 0;
    // The keys are views of strings inside the caller's graph, which therefore must not change
    // during the write.
    std::unordered_map<std::string_view, std::int32_t> _stringIds;
    // Keyed by views of the type names held in _shapes.
    std::unordered_map<std::string_view, std::int32_t> _emptyItemsIds;
    std::unordered_map<std::string_view, std::int32_t> _libraryIds;
    std::unordered_map<std::string, std::int32_t> _classRecords; // type name -> id of its describing record
    // A std::map because its nodes stay put: queued Pending entries point at the shapes and
    // _emptyItemsIds views their names while further shapes are added.
    std::map<const MemberDescriptor*, ListShape> _shapes;
    mutable std::unordered_map<const std::string*, const ClassDescriptor*> _classes;
    mutable std::unordered_map<const std::string*, const EnumDescriptor*> _enums;
    std::unordered_map<const void*, std::int32_t> _described; // class or enum descriptor -> its record's id
    std::vector<const NrbfValue*> _values;                    // WriteObject's, kept for its capacity
    // Null array elements counted but not yet written. They have to come out before any other
    // record, or the later elements would slide into their slots.
    std::size_t _pendingNulls = 0;
};

// Writes the header, then the queued records until none are left, then the end marker. The first
// error abandons the output, so a caller gets a complete stream or none.
tl::expected<std::vector<std::byte>, NrbfError> WriteSession::Run(const NrbfObject& root) {
    const auto rootClass = ObjectClass(root, {}, [] { return std::string("the root"); });
    if (!rootClass) {
        return tl::unexpected(rootClass.error());
    }
    bool isNew = false;
    // The header names the root's id, so the id is taken before anything is written; being the
    // first one asked for, it is 1.
    const std::int32_t rootId = Id(Identity{Identity::Kind::Object, &root, {}}, isNew);
    _out.WriteByte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
    _out.WriteInt32(rootId);
    _out.WriteInt32(-1); // header id, as the .NET serializer writes it
    _out.WriteInt32(1);  // format version 1.0
    _out.WriteInt32(0);
    Schedule(Pending{Pending::What::Object, &root, nullptr, nullptr, rootId, 0});
    // First in, first out, so the graph is written level by level: a root holding objects A and B
    // gives root, A, B, then what A holds, then what B holds. The entry is copied before the pop
    // because writing it may push more entries.
    while (!_queue.empty()) {
        const Pending pending = _queue.front();
        _queue.pop_front();
        Result written = pending.what == Pending::What::Object ? WriteObject(pending)
                         : pending.what == Pending::What::List ? WriteList(pending)
                                                               : WriteItems(pending);
        if (!written) {
            return tl::unexpected(written.error());
        }
    }
    // Ids repeat once the counter is stuck at its limit, so the finished output is thrown away
    // here rather than returned.
    if (_idsExhausted) {
        return Fail("the graph needs more object ids than a 32-bit id can count");
    }
    _out.WriteByte(static_cast<std::uint8_t>(RecordType::MessageEnd));
    return _out.Take();
}

// ================================================================================================
// 2. Ids and libraries
// ================================================================================================

std::int32_t WriteSession::Id(const Identity& identity, bool& isNew) {
    // The same identity asked for twice in a row keeps its id and uses up no number. For objects
    // this is the only reuse: asking for A, A, B, A from a counter at 1 gives 1, 1, 2, 3.
    if (_previous.kind != Identity::Kind::None && identity == _previous) {
        isNew = false;
        return _previousId;
    }
    const auto candidate = static_cast<std::int32_t>(_nextId);
    std::int32_t id = candidate;
    isNew = true;
    // Equal text finds the id it got first, yet the counter still moves on below. With the counter
    // at 4, "a", "b", "a" give 4, 5, 4 and the next new identity gets 7, so gaps in the numbering
    // are normal.
    if (identity.kind == Identity::Kind::String) {
        const auto [it, inserted] = _stringIds.try_emplace(identity.text, candidate);
        isNew = inserted;
        id = it->second;
    } else if (identity.kind == Identity::Kind::EmptyItems) {
        // Keyed by list type name, so lists of different element types do not share an empty
        // array.
        const auto [it, inserted] = _emptyItemsIds.try_emplace(identity.text, candidate);
        isNew = inserted;
        id = it->second;
    }
    // At the limit the counter is held in place, which keeps the cast to 32 bits valid until Run()
    // reports the failure.
    if (++_nextId > kMaxId) {
        _idsExhausted = true;
        _nextId = kMaxId;
    }
    _previous = identity;
    _previousId = id;
    return id;
}

// Enum values take the negated counter, which then advances as for any other id: at 7 this returns
// -7 and the next object gets 8. The number is thus used once, under one sign.
std::int32_t WriteSession::ValueTypeId() {
    const auto id = static_cast<std::int32_t>(-_nextId);
    if (++_nextId > kMaxId) {
        _idsExhausted = true;
        _nextId = kMaxId;
    }
    return id;
}

// Returns the library's id, writing its BinaryLibrary record on first use. That record goes
// straight to the output, so a caller must ask before it begins the record that names the library.
std::int32_t WriteSession::LibraryId(const std::string& library) {
    if (library.empty()) {
        return 0; // classes of the runtime itself name no library
    }
    if (const auto it = _libraryIds.find(library); it != _libraryIds.end()) {
        return it->second;
    }
    // The map was searched just above, so isNew needs no test; the library takes its number from
    // the same counter as objects.
    bool isNew = false;
    const std::int32_t id = Id(Identity{Identity::Kind::Library, &library, library}, isNew);
    _libraryIds.emplace(library, id);
    FlushNulls();
    _out.WriteByte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
    _out.WriteInt32(id);
    _out.WriteLengthPrefixedString(library);
    return id;
}

// A failed lookup is remembered as nullptr too. The address is the key, so an equal name stored
// elsewhere merely costs another registry lookup and ends at the same answer.
const ClassDescriptor* WriteSession::FindClass(const std::string& name) const {
    const auto [it, inserted] = _classes.try_emplace(&name, nullptr);
    if (inserted) {
        it->second = _registry.FindClass(name);
    }
    return it->second;
}

// Works as FindClass does, with a map of its own because a class and an enum lookup give different
// descriptor types.
const EnumDescriptor* WriteSession::FindEnum(const std::string& name) const {
    const auto [it, inserted] = _enums.try_emplace(&name, nullptr);
    if (inserted) {
        it->second = _registry.FindEnum(name);
    }
    return it->second;
}

// The pointer is into the map's own node, so later insertions do not invalidate it.
const std::int32_t* WriteSession::DescribedBy(const void* descriptor) const {
    const auto it = _described.find(descriptor);
    return it == _described.end() ? nullptr : &it->second;
}

// ================================================================================================
// 3. Checking values against the registry
// ================================================================================================

template <typename Where>
tl::expected<const ClassDescriptor*, NrbfError>
WriteSession::ObjectClass(const NrbfObject& object, std::string_view declared, const Where& where) const {
    // Tests run from the general to the specific: registered, not abstract, then assignable to the
    // declared class. The root passes an empty declared name and so skips the last one.
    const ClassDescriptor* descriptor = FindClass(object.ClassName());
    if (descriptor == nullptr) {
        return Fail(where() + " is of class '" + object.ClassName() + "', which is not registered");
    }
    if (descriptor->isAbstract) {
        return Fail(where() + " is of abstract class '" + object.ClassName() + "'");
    }
    if (!declared.empty() && !_registry.IsAssignable(object.ClassName(), declared)) {
        return Fail(where() + " is of class '" + object.ClassName() + "', which is not a " +
                    std::string(declared));
    }
    return descriptor;
}

const ListShape* WriteSession::Shape(const MemberDescriptor& member) {
    // Keyed by the member descriptor, so the type name is put together once per declared list
    // member and not once per list.
    if (const auto it = _shapes.find(&member); it != _shapes.end()) {
        return &it->second;
    }
    ListShape shape;
    shape.kind = member.kind;
    shape.elementsNullable = member.elementsNullable;
    if (member.kind == MemberKind::StringList) {
        shape.typeName = ListTypeName("System.String", kCoreLibrary);
    } else if (member.kind == MemberKind::Int32List) {
        shape.typeName = ListTypeName("System.Int32", kCoreLibrary);
    } else {
        shape.element = FindClass(member.typeName);
        if (shape.element == nullptr) {
            return nullptr;
        }
        // A runtime class has an empty library in the registry, but the assembly is part of the
        // generic type's name, so the core library stands in for it.
        const std::string& library = shape.element->library;
        shape.typeName =
            ListTypeName(shape.element->fullName, library.empty() ? std::string(kCoreLibrary) : library);
    }
    return &_shapes.emplace(&member, std::move(shape)).first->second;
}

WriteSession::Result WriteSession::CheckMember(const ClassDescriptor& owner, const MemberDescriptor& member,
                                               const NrbfValue& value) {
    // A lambda, so the text is put together on failure alone.
    const auto where = [&] { return "member '" + member.recordedName + "' of " + owner.fullName; };
    auto expect = [&](bool ok, std::string_view what) -> Result {
        if (!ok) {
            return Fail(where() + " must hold " + std::string(what));
        }
        return {};
    };
    // The four value kinds are left to the switch, where a null fails the type test; the nullable
    // flag has no effect on them.
    if (value.IsNull() && member.kind != MemberKind::Int32 && member.kind != MemberKind::Boolean &&
        member.kind != MemberKind::Single && member.kind != MemberKind::Enum) {
        return expect(member.nullable, "a value, not null");
    }
    switch (member.kind) {
    case MemberKind::Int32:
        return expect(value.Get<std::int32_t>() != nullptr, "an Int32");
    case MemberKind::Boolean:
        return expect(value.Get<bool>() != nullptr, "a Boolean");
    case MemberKind::Single:
        return expect(value.Get<float>() != nullptr, "a Single");
    case MemberKind::String:
        return expect(value.Get<std::string>() != nullptr, "a string");
    case MemberKind::Enum:
        // WriteObject and WriteMemberTypeInfo dereference the enum's descriptor without a test and
        // rely on this one.
        if (FindEnum(member.typeName) == nullptr) {
            return Fail(where() + " is of enum '" + member.typeName + "', which is not registered");
        }
        return expect(value.Get<std::int32_t>() != nullptr, "an Int32 enum value");
    case MemberKind::Object: {
        if (FindClass(member.typeName) == nullptr) {
            return Fail(where() + " is of class '" + member.typeName + "', which is not registered");
        }
        if (value.IsNull()) {
            return {};
        }
        if (value.Object() == nullptr) {
            return Fail(where() + " must hold an object");
        }
        // The held object may be of a derived class; what counts is that its own class is
        // registered, concrete and assignable to the member's class.
        const auto checked = ObjectClass(*value.Object(), member.typeName, where);
        return checked ? Result{} : tl::unexpected(checked.error());
    }
    case MemberKind::StringList:
    case MemberKind::Int32List:
    case MemberKind::ObjectList: {
        if (Shape(member) == nullptr) {
            return Fail(where() + " lists class '" + member.typeName + "', which is not registered");
        }
        if (value.IsNull()) {
            return {};
        }
        const NrbfList* list = value.Get<NrbfList>();
        if (list == nullptr) {
            return Fail(where() + " must hold a list");
        }
        // The size limit lets WriteList cast the count to 32 bits. A negative capacity must be
        // caught before the cast to size_t, where -1 would become a huge number and pass. With 3
        // items a capacity of 2 fails, while 3 or more passes.
        if (list->items.size() > static_cast<std::size_t>(kMaxId) ||
            (list->capacity &&
             (*list->capacity < 0 || static_cast<std::size_t>(*list->capacity) < list->items.size()))) {
            return Fail(where() + " has a capacity below its element count");
        }
        return {};
    }
    }
    return {};
}

// ================================================================================================
// 4. Class objects and their member type info
// ================================================================================================

WriteSession::Result WriteSession::WriteObject(const Pending& pending) {
    const NrbfObject& object = *pending.object;
    const ClassDescriptor* descriptor = FindClass(object.ClassName());
    assert(descriptor != nullptr); // checked where it was scheduled
    // An array element meets its assembly here, so a library first needed by one is written now.
    const std::int32_t libraryId = LibraryId(descriptor->library);

    // One vector can serve all objects because children are queued, not written from inside this
    // call, so two uses do not overlap.
    std::vector<const NrbfValue*>& values = _values;
    values.clear();
    // Every declared member is found and checked before the object's own record starts. Taking
    // them in descriptor order also makes `values` line up with the names and types written below,
    // whatever order the object stores them in.
    for (const MemberDescriptor& member : descriptor->members) {
        const NrbfValue* value = object.Find(member.recordedName);
        if (value == nullptr) {
            return Fail("object of class " + descriptor->fullName + " has no member '" + member.recordedName +
                        "'");
        }
        if (Result checked = CheckMember(*descriptor, member, *value); !checked) {
            return checked;
        }
        values.push_back(value);
    }
    // All declared members were found above, so with distinct names equal counts leave no room for
    // an unknown one. The nested search runs when the counts differ, to name the stray member.
    if (object.Members().size() != descriptor->members.size()) {
        for (const NrbfMember& member : object.Members()) {
            bool known = false;
            for (const MemberDescriptor& declared : descriptor->members) {
                known = known || declared.recordedName == member.name;
            }
            if (!known) {
                return Fail("class " + descriptor->fullName + " has no member '" + member.name + "'");
            }
        }
    }

    // Libraries of member types come before the record that names them.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const MemberDescriptor& member = descriptor->members[i];
        // Lists are left out: their type name carries the element's assembly as text, and
        // WriteList asks for the library id when it needs one.
        if (member.kind == MemberKind::Enum) {
            LibraryId(FindEnum(member.typeName)->library);
        } else if (member.kind == MemberKind::Object) {
            const NrbfObject* held = values[i]->Object();
            LibraryId(FindClass(held ? held->ClassName() : member.typeName)->library);
        }
    }

    FlushNulls();
    // Names and types are written once per class. If the first object of a class had id 1, a later
    // one writes its own id, then 1, then goes straight to its values.
    if (const std::int32_t* described = DescribedBy(descriptor)) {
        _out.WriteByte(static_cast<std::uint8_t>(RecordType::ClassWithId));
        _out.WriteInt32(pending.id);
        _out.WriteInt32(*described);
    } else {
        // An empty library marks a runtime class, which uses the record form without a library id
        // at its end.
        const bool system = descriptor->library.empty();
        _out.WriteByte(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                                        : RecordType::ClassWithMembersAndTypes));
        _out.WriteInt32(pending.id);
        _out.WriteLengthPrefixedString(descriptor->fullName);
        _out.WriteInt32(static_cast<std::int32_t>(descriptor->members.size()));
        for (const MemberDescriptor& member : descriptor->members) {
            _out.WriteLengthPrefixedString(member.recordedName);
        }
        WriteMemberTypeInfo(*descriptor, values);
        if (!system) {
            // The id comes after the type info, but the library's own record was written at the
            // top of this method, ahead of this one.
            _out.WriteInt32(libraryId);
        }
        _described.emplace(descriptor, pending.id);
    }

    // Values carry no names, so their order must be that of the member names in the describing
    // record. Numbers and booleans are bare bytes; the other kinds each begin with a record type.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const MemberDescriptor& member = descriptor->members[i];
        const NrbfValue& value = *values[i];
        switch (member.kind) {
        case MemberKind::Int32:
            _out.WriteInt32(*value.Get<std::int32_t>());
            break;
        case MemberKind::Boolean:
            _out.WriteByte(*value.Get<bool>() ? 1 : 0);
            break;
        case MemberKind::Single:
            _out.WriteSingle(*value.Get<float>());
            break;
        case MemberKind::Enum:
            // An enum is a value type, so its record is embedded here in place instead of being
            // queued and referenced.
            WriteEnum(*FindEnum(member.typeName), *value.Get<std::int32_t>());
            break;
        case MemberKind::String:
        case MemberKind::Object:
        case MemberKind::StringList:
        case MemberKind::Int32List:
        case MemberKind::ObjectList: {
            if (value.IsNull()) {
                _out.WriteByte(static_cast<std::uint8_t>(RecordType::ObjectNull));
                break;
            }
            if (member.kind == MemberKind::String) {
                WriteString(*value.Get<std::string>());
                break;
            }
            // Id() needs the flag, but it is not tested here: a value owns its object or list, so
            // the graph is a tree and each one is reached once.
            bool isNew = false;
            if (member.kind == MemberKind::Object) {
                const NrbfObject* held = value.Object();
                const std::int32_t id = Id(Identity{Identity::Kind::Object, held, {}}, isNew);
                // The reference goes out before the object it points to, whose body follows when
                // the queue reaches it under this same id.
                Schedule(Pending{Pending::What::Object, held, nullptr, nullptr, id, 0});
                WriteReference(id);
            } else {
                const NrbfList* list = value.Get<NrbfList>();
                const std::int32_t id = Id(Identity{Identity::Kind::Object, list, {}}, isNew);
                // Shape() was filled when CheckMember looked at this member, so this is a lookup
                // whose result stays valid while queued.
                Schedule(Pending{Pending::What::List, nullptr, list, Shape(member), id, 0});
                WriteReference(id);
            }
            break;
        }
        }
    }
    return {};
}

void WriteSession::WriteClassTypeInfo(const std::string& name, const std::string& library) {
    _out.WriteLengthPrefixedString(name);
    if (!library.empty()) {
        // Callers must have had the library written already. A first use here would put a
        // BinaryLibrary record in the middle of the one being written.
        _out.WriteInt32(LibraryId(library));
    }
}

void WriteSession::WriteMemberTypeInfo(const ClassDescriptor& owner,
                                       const std::vector<const NrbfValue*>& values) {
    // The declared class of an object member is recorded as the class of the object it holds.
    auto memberClass = [&](std::size_t i) -> const ClassDescriptor* {
        const NrbfObject* held = values[i]->Object();
        return FindClass(held ? held->ClassName() : owner.members[i].typeName);
    };
    // The format wants all type bytes first and the details afterwards, hence two loops. Members
    // Int32, String, Boolean give three type bytes, then two primitive codes, as a string has no
    // detail.
    for (std::size_t i = 0; i < owner.members.size(); ++i) {
        BinaryType type = BinaryType::SystemClass;
        switch (owner.members[i].kind) {
        case MemberKind::Int32:
        case MemberKind::Boolean:
        case MemberKind::Single:
            type = BinaryType::Primitive;
            break;
        case MemberKind::String:
            type = BinaryType::String;
            break;
        case MemberKind::Enum:
            // The choice must agree with WriteClassTypeInfo: Class is followed by a name and a
            // library id, SystemClass by a name alone.
            type = FindEnum(owner.members[i].typeName)->library.empty() ? BinaryType::SystemClass
                                                                        : BinaryType::Class;
            break;
        case MemberKind::Object:
            type = memberClass(i)->library.empty() ? BinaryType::SystemClass : BinaryType::Class;
            break;
        // The list kinds: List`1 belongs to the runtime, so it counts as a system class even when
        // its elements do not.
        default:
            type = BinaryType::SystemClass;
            break;
        }
        _out.WriteByte(static_cast<std::uint8_t>(type));
    }
    for (std::size_t i = 0; i < owner.members.size(); ++i) {
        const MemberDescriptor& member = owner.members[i];
        switch (member.kind) {
        case MemberKind::Int32:
            _out.WriteByte(static_cast<std::uint8_t>(PrimitiveType::Int32));
            break;
        case MemberKind::Boolean:
            _out.WriteByte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
            break;
        case MemberKind::Single:
            _out.WriteByte(static_cast<std::uint8_t>(PrimitiveType::Single));
            break;
        case MemberKind::String:
            break;
        case MemberKind::Enum: {
            const EnumDescriptor& descriptor = *FindEnum(member.typeName);
            WriteClassTypeInfo(descriptor.fullName, descriptor.library);
            break;
        }
        case MemberKind::Object: {
            const ClassDescriptor& descriptor = *memberClass(i);
            WriteClassTypeInfo(descriptor.fullName, descriptor.library);
            break;
        }
        case MemberKind::StringList:
        case MemberKind::Int32List:
        case MemberKind::ObjectList:
            // The name stands alone, matching the SystemClass byte written for lists in the first
            // loop.
            _out.WriteLengthPrefixedString(Shape(member)->typeName);
            break;
        }
    }
}

// ================================================================================================
// 5. Lists and their _items arrays
// ================================================================================================

WriteSession::Result WriteSession::WriteList(const Pending& pending) {
    const NrbfList& list = *pending.list;
    const ListShape& shape = *pending.shape;
    // Fits, because CheckMember refused lists with more than kMaxId items before queuing them.
    const auto size = static_cast<std::int32_t>(list.items.size());
    // Three items with no recorded capacity give 4, so WriteItems will pad one slot.
    const std::int32_t capacity = list.capacity.value_or(NrbfWriter::AddedListCapacity(list.items.size()));
    // Asked for before the list's record begins, because a library seen for the first time is
    // written at once. WriteItems relies on this as well.
    const std::int32_t elementLibrary = shape.element != nullptr ? LibraryId(shape.element->library) : 0;

    FlushNulls();
    // Keyed by type name and not by shape, because two members of the same list type have separate
    // shapes but share one description in the stream.
    if (const auto it = _classRecords.find(shape.typeName); it != _classRecords.end()) {
        _out.WriteByte(static_cast<std::uint8_t>(RecordType::ClassWithId));
        _out.WriteInt32(pending.id);
        _out.WriteInt32(it->second);
    } else {
        _out.WriteByte(static_cast<std::uint8_t>(RecordType::SystemClassWithMembersAndTypes));
        _out.WriteInt32(pending.id);
        _out.WriteLengthPrefixedString(shape.typeName);
        _out.WriteInt32(3);
        _out.WriteLengthPrefixedString("_items");
        _out.WriteLengthPrefixedString("_size");
        _out.WriteLengthPrefixedString("_version");
        const bool systemElement = shape.element != nullptr && shape.element->library.empty();
        // The type of the _items field: strings and Int32 have array types of their own, while an
        // object array is named as a class and takes its element's library.
        const BinaryType itemsType = shape.kind == MemberKind::StringList  ? BinaryType::StringArray
                                     : shape.kind == MemberKind::Int32List ? BinaryType::PrimitiveArray
                                     : systemElement                       ? BinaryType::SystemClass
                                                                           : BinaryType::Class;
        _out.WriteByte(static_cast<std::uint8_t>(itemsType));
        _out.WriteByte(static_cast<std::uint8_t>(BinaryType::Primitive));
        _out.WriteByte(static_cast<std::uint8_t>(BinaryType::Primitive));
        if (shape.kind == MemberKind::Int32List) {
            _out.WriteByte(static_cast<std::uint8_t>(PrimitiveType::Int32));
        } else if (shape.kind == MemberKind::ObjectList) {
            // The field's type is the array, hence the suffix; WriteItems names the bare element
            // class instead.
            _out.WriteLengthPrefixedString(shape.element->fullName + "[]");
            if (!systemElement) {
                _out.WriteInt32(elementLibrary);
            }
        }
        // The details for _size and _version, which follow those of _items as the type bytes did.
        _out.WriteByte(static_cast<std::uint8_t>(PrimitiveType::Int32));
        _out.WriteByte(static_cast<std::uint8_t>(PrimitiveType::Int32));
        _classRecords.emplace(shape.typeName, pending.id);
    }
    // An empty list holds its element type's one shared empty array.
    const Identity items = capacity == 0 ? Identity{Identity::Kind::EmptyItems, nullptr, shape.typeName}
                                         : Identity{Identity::Kind::Items, &list, {}};
    // Capacity decides, not size: an empty list with capacity 4 still gets an array of its own,
    // holding four empty slots.
    bool isNew = false;
    const std::int32_t itemsId = Id(items, isNew);
    // A second zero-capacity list of the same type gets the first one's array id and queues
    // nothing, so the shared array is written once.
    if (isNew) {
        Schedule(Pending{Pending::What::Items, nullptr, &list, &shape, itemsId, capacity});
    }
    WriteReference(itemsId);
    _out.WriteInt32(size);
    _out.WriteInt32(list.version.value_or(size));
    return {};
}

WriteSession::Result WriteSession::WriteItems(const Pending& pending) {
    const NrbfList& list = *pending.list;
    const ListShape& shape = *pending.shape;
    const auto capacity = static_cast<std::size_t>(pending.capacity);
    // Elements are checked while the array is being written, so a bad one is reported after part
    // of the output exists; Run() then drops all of it.
    auto elementError = [&](std::size_t i, std::string_view what) {
        return Fail("element " + std::to_string(i) + " of a " + shape.typeName + " must be " +
                    std::string(what));
    };
    FlushNulls();
    if (shape.kind == MemberKind::Int32List) {
        _out.WriteByte(static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive));
        _out.WriteInt32(pending.id);
        _out.WriteInt32(pending.capacity);
        _out.WriteByte(static_cast<std::uint8_t>(PrimitiveType::Int32));
        // Elements are bare numbers with no record types, so unused slots are written as zeros and
        // not as null runs. Items 7, 8, 9 with capacity 4 come out as 7, 8, 9, 0.
        for (std::size_t i = 0; i < capacity; ++i) {
            if (i >= list.items.size()) {
                _out.WriteInt32(0);
                continue;
            }
            const std::int32_t* value = list.items[i].Get<std::int32_t>();
            if (value == nullptr) {
                return elementError(i, "an Int32");
            }
            _out.WriteInt32(*value);
        }
        return {};
    }
    if (shape.kind == MemberKind::StringList) {
        _out.WriteByte(static_cast<std::uint8_t>(RecordType::ArraySingleString));
        _out.WriteInt32(pending.id);
        _out.WriteInt32(pending.capacity);
    } else {
        const std::string& library = shape.element->library;
        // Unlike the string and primitive arrays, this record spells out its shape and element
        // type: one dimension, its length, then the declared element class.
        _out.WriteByte(static_cast<std::uint8_t>(RecordType::BinaryArray));
        _out.WriteInt32(pending.id);
        _out.WriteByte(static_cast<std::uint8_t>(BinaryArrayType::Single));
        _out.WriteInt32(1);
        _out.WriteInt32(pending.capacity);
        _out.WriteByte(
            static_cast<std::uint8_t>(library.empty() ? BinaryType::SystemClass : BinaryType::Class));
        // WriteList had the library written before it queued this array, so its id is just looked
        // up here.
        WriteClassTypeInfo(shape.element->fullName, library);
    }
    for (std::size_t i = 0; i < capacity; ++i) {
        // Null items and unused slots count alike, but elementsNullable restricts real items
        // alone. With items a, null, b and capacity 8, the output is a, one null, b, then a run of
        // five nulls.
        if (i >= list.items.size() || list.items[i].IsNull()) {
            if (i < list.items.size() && !shape.elementsNullable) {
                return elementError(i, "a value, not null");
            }
            ++_pendingNulls; // runs of nulls are written as one record
            continue;
        }
        if (shape.kind == MemberKind::StringList) {
            const std::string* text = list.items[i].Get<std::string>();
            if (text == nullptr) {
                return elementError(i, "a string");
            }
            // Nulls counted before this element must fill their slots first.
            FlushNulls();
            WriteString(*text);
            continue;
        }
        const NrbfObject* object = list.items[i].Object();
        if (object == nullptr) {
            return elementError(i, "an object");
        }
        // The check CheckMember left out: an element may be of a class derived from the declared
        // one, but must be registered and concrete.
        const auto checked = ObjectClass(*object, shape.element->fullName, [&] {
            return "element " + std::to_string(i) + " of a " + shape.typeName;
        });
        if (!checked) {
            return tl::unexpected(checked.error());
        }
        FlushNulls();
        bool isNew = false;
        const std::int32_t id = Id(Identity{Identity::Kind::Object, object, {}}, isNew);
        // Queued without testing isNew, for the same reason as an object member: the list owns its
        // elements.
        Schedule(Pending{Pending::What::Object, object, nullptr, nullptr, id, 0});
        WriteReference(id);
    }
    // Writes the nulls at the end, unused capacity included. Without it the array would be short
    // and the next queued record would be read as one of its elements.
    FlushNulls();
    return {};
}

// ================================================================================================
// 6. Strings, enums, references and null runs
// ================================================================================================

void WriteSession::WriteString(const std::string& text) {
    // With EqualValues, equal text anywhere in the graph shares one record. Otherwise the string
    // object's address is the identity, and since each string is visited once, equal strings get
    // separate records.
    const Identity identity = _options.strings == StringReuse::EqualValues
                                  ? Identity{Identity::Kind::String, nullptr, text}
                                  : Identity{Identity::Kind::Object, &text, {}};
    bool isNew = false;
    const std::int32_t id = Id(identity, isNew);
    if (!isNew) {
        WriteReference(id);
        return;
    }
    // A new string is written in place, not queued, so a later reference to it points backwards in
    // the stream.
    _out.WriteByte(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
    _out.WriteInt32(id);
    _out.WriteLengthPrefixedString(text);
}

void WriteSession::WriteEnum(const EnumDescriptor& descriptor, std::int32_t value) {
    const std::int32_t id = ValueTypeId();
    // WriteObject already had this library written, so this finds its id; a new library record
    // would land among the object's values.
    const std::int32_t libraryId = LibraryId(descriptor.library);
    if (const std::int32_t* described = DescribedBy(&descriptor)) {
        // The value gets an id of its own and borrows the name and member from the first record of
        // this enum.
        _out.WriteByte(static_cast<std::uint8_t>(RecordType::ClassWithId));
        _out.WriteInt32(id);
        _out.WriteInt32(*described);
    } else {
        const bool system = descriptor.library.empty();
        _out.WriteByte(static_cast<std::uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                                        : RecordType::ClassWithMembersAndTypes));
        _out.WriteInt32(id);
        _out.WriteLengthPrefixedString(descriptor.fullName);
        // An enum is recorded as a class with a single Int32 member.
        _out.WriteInt32(1);
        _out.WriteLengthPrefixedString(kEnumValueMember);
        _out.WriteByte(static_cast<std::uint8_t>(BinaryType::Primitive));
        _out.WriteByte(static_cast<std::uint8_t>(PrimitiveType::Int32));
        if (!system) {
            _out.WriteInt32(libraryId);
        }
        // The id kept is the negative one, so if the first value had -7, later values of the same
        // enum refer to -7.
        _described.emplace(&descriptor, id);
    }
    // Both forms end with the bare number.
    _out.WriteInt32(value);
}

void WriteSession::WriteReference(std::int32_t id) {
    _out.WriteByte(static_cast<std::uint8_t>(RecordType::MemberReference));
    _out.WriteInt32(id);
}

void WriteSession::FlushNulls() {
    if (_pendingNulls == 0) {
        return;
    }
    // Picks the shortest record for the run: 1 null takes one byte, 2 to 255 take two, and 256 or
    // more take five.
    if (_pendingNulls == 1) {
        _out.WriteByte(static_cast<std::uint8_t>(RecordType::ObjectNull));
    } else if (_pendingNulls < 256) {
        _out.WriteByte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
        _out.WriteByte(static_cast<std::uint8_t>(_pendingNulls));
    } else {
        _out.WriteByte(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
        // Fits in 32 bits, as a run cannot be longer than the array's capacity.
        _out.WriteInt32(static_cast<std::int32_t>(_pendingNulls));
    }
    _pendingNulls = 0;
}

} // namespace

// ================================================================================================
// 7. NrbfWriter
// ================================================================================================

NrbfWriter::NrbfWriter(const TypeRegistry& registry, WriterOptions options)
    : _registry(registry), _options(options) {}

// Each call has its own session, so ids start again at 1 and class descriptions are not carried
// from one stream to the next.
tl::expected<std::vector<std::byte>, NrbfError> NrbfWriter::Write(const NrbfObject& root) const {
    return WriteSession(_registry, _options).Run(root);
}

// Follows a list growing by single adds: 0 for no elements, otherwise the smallest of 4, 8, 16 and
// so on that holds them, so 3 gives 4 and 5 gives 8.
std::int32_t NrbfWriter::AddedListCapacity(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    // 64 bits leave room for the last doubling: a count just above 2^30 reaches 2^31, which the
    // cap then brings down to kMaxId.
    std::int64_t capacity = 4;
    while (capacity < static_cast<std::int64_t>(count)) {
        capacity *= 2;
    }
    return static_cast<std::int32_t>(std::min(capacity, kMaxId));
}

} // namespace Engine::Serialization

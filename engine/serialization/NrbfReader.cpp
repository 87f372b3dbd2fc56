/*
 * Turns the bytes of a stream into an object of a registered class. Read has the decoder parse and
 * check the records, then walks them in place through NodeView, a light handle that follows
 * references. In Conversion, Object finds the class descriptor and pairs its members with the
 * recorded ones, Value converts one member by its declared kind, and List unpacks a list; the last
 * two call Object again for nested objects. The first mismatch ends the read with an error that
 * carries a stream offset. Views and caches point into the document, which must outlive the
 * conversion.
 */
#include "engine/serialization/NrbfReader.h"

#include "engine/serialization/NrbfDecoder.h"
#include "engine/serialization/StreamDocument.h"
#include "engine/serialization/TypeNames.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine::Serialization {

namespace {

// A value of a checked stream, taken in place: a record (an object, array or string) or a slot holding a
// primitive or null. The same as the node that decoding to a tree would build there, without building it.
class NodeView {
public:
    using Kind = NrbfNode::Kind;

    static NodeView Root(const StreamDocument& document) {
        return Record(document, document.definitions[document.rootIndex]);
    }

    // A slot view is never a reference, because Child follows references first; what is not a
    // primitive is therefore null.
    Kind kind() const {
        if (_record != nullptr) {
            return _record->kind;
        }
        return _slot->kind == StreamSlot::Kind::Primitive ? Kind::Primitive : Kind::Null;
    }
    std::size_t offset() const { return _record != nullptr ? _record->offset : _slot->offset; }
    // Valid for a primitive or null view alone, as a record view has no slot. text() below is the
    // reverse and needs a record, so callers test kind() before using either.
    const PrimitiveValue& primitive() const { return _slot->primitive; }
    const std::string& text() const { return _record->text; }
    const NrbfClassInfo* classInfo() const { return _record != nullptr ? _record->classInfo.get() : nullptr; }
    const NrbfArrayInfo* arrayInfo() const { return _record != nullptr ? _record->arrayInfo.get() : nullptr; }
    std::size_t ChildCount() const { return _record != nullptr ? _record->slots.size() : 0; }
    // The index is not checked here; it must be below ChildCount().
    NodeView Child(std::size_t i) const {
        const StreamSlot& slot = _record->slots[i];
        if (slot.kind == StreamSlot::Kind::Reference) {
            // The target is an index into the document's definitions. A shared object yields a
            // view of the same record from each owner, so it is converted again for each of them.
            return Record(*_document, _document->definitions[slot.target]);
        }
        return NodeView(*_document, nullptr, &slot);
    }
    // The member of an object by its recorded name.
    std::optional<NodeView> Member(std::string_view name) const {
        if (kind() != Kind::Object || classInfo() == nullptr) {
            return std::nullopt;
        }
        const auto& names = classInfo()->memberNames;
        // Bounded by both counts, as in NrbfNode::Member.
        for (std::size_t i = 0; i < names.size() && i < ChildCount(); ++i) {
            if (names[i] == name) {
                return Child(i);
            }
        }
        return std::nullopt;
    }
    // As NrbfNode::Describe.
    std::string Describe() const {
        switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Primitive:
            return std::string(PrimitiveTypeName(primitive().type));
        case Kind::String:
            return "string";
        case Kind::Object:
            return "object " + (classInfo() != nullptr ? classInfo()->name : std::string());
        case Kind::Array:
            return "array";
        }
        return "value";
    }

private:
    // Exactly one of `record` and `slot` is non-null, and the accessors rely on it to tell the two
    // forms apart. The view owns nothing, so copying it is cheap.
    NodeView(const StreamDocument& document, const StreamDefinition* record, const StreamSlot* slot)
        : _document(&document), _record(record), _slot(slot) {}
    static NodeView Record(const StreamDocument& document, const StreamDefinition& record) {
        return NodeView(document, &record, nullptr);
    }

    const StreamDocument* _document;
    const StreamDefinition* _record; // set for a record
    const StreamSlot* _slot;         // set for a primitive or null slot
};

// Callers use this before std::get on the value, which throws when another alternative is held.
// The kind is tested first because primitive() dereferences the slot, which a record view lacks.
bool IsPrimitive(const NodeView& node, PrimitiveType type) {
    return node.kind() == NrbfNode::Kind::Primitive && node.primitive().type == type;
}

// Where a value stands, for messages: "member 'm' of C", or "element i of" that. Spelled out only when a
// message needs it, since a valid stream needs none.
struct Where {
    // Set when the value is a member, and null for a list element. The pointers here are borrowed
    // from the descriptor and from the caller's stack, so a Where must not be kept beyond the call
    // it is passed to.
    const std::string* member = nullptr;
    std::string_view owner;
    const Where* list = nullptr; // set for an element of that list
    std::size_t element = 0;

    // Follows `list` outwards until it reaches a member: element 2 of a list gives "element 2 of
    // member 'tags' of Sample.Entry". Elements count from 0.
    std::string Text() const {
        if (list != nullptr) {
            return "element " + std::to_string(element) + " of " + list->Text();
        }
        return "member '" + *member + "' of " + std::string(owner);
    }
};

std::string operator+(const Where& where, std::string_view text) {
    return where.Text() + std::string(text);
}

// Converts the checked stream to objects of registered classes. Recursive, which the decoder's depth
// limit keeps shallow.
class Conversion {
public:
    explicit Conversion(const TypeRegistry& registry) : _registry(registry) {}

    tl::expected<NrbfObject, NrbfError> Object(const NodeView& node, std::string_view declared);

private:
    using Mapping = std::vector<std::size_t>;

    // Returns the bare unexpected value, which converts to the expected type of whichever method
    // is failing.
    static tl::unexpected<NrbfError> Fail(std::string message, const NodeView& at) {
        return tl::unexpected(NrbfError{std::move(message), at.offset()});
    }
    tl::expected<const Mapping*, NrbfError> MapMembers(const NodeView& node,
                                                       const ClassDescriptor& descriptor);
    tl::expected<NrbfValue, NrbfError> Value(const NodeView& node, const MemberDescriptor& member,
                                             const Where& where);
    tl::expected<NrbfValue, NrbfError> List(const NodeView& node, const MemberDescriptor& member,
                                            const Where& where);

    const TypeRegistry& _registry;
    // Both maps are keyed by the address of the class record and not by its name, since two
    // records of one name may list their members differently. The addresses hold as long as the
    // document does, so a Conversion must not be used for a second document.
    std::unordered_map<const NrbfClassInfo*, Mapping> _mappings;
    std::unordered_map<const NrbfClassInfo*, const ClassDescriptor*> _descriptors;
};

// Converts one record to an object of its registered class. The node must be of kind Object, which
// callers check, because its class info is dereferenced at once. An empty `declared` accepts any
// registered class that is not abstract; otherwise the class must be assignable to the declared
// one.
tl::expected<NrbfObject, NrbfError> Conversion::Object(const NodeView& node, std::string_view declared) {
    const std::string& name = node.classInfo()->name;
    // Looked up once per class record of the stream: its objects share it.
    const auto [known, first] = _descriptors.try_emplace(node.classInfo(), nullptr);
    if (first) {
        known->second = _registry.FindClass(name);
    }
    // Copied out of the map before the members are converted: a nested Object call may insert into
    // _descriptors and rehash it, which invalidates the iterator.
    const ClassDescriptor* descriptor = known->second;
    if (descriptor == nullptr) {
        return Fail("an object of class '" + name + "' stands where a registered class is expected", node);
    }
    if (descriptor->isAbstract) {
        return Fail("an object of abstract class '" + name + "'", node);
    }
    // Tests the class the stream names against the member's declared class, so that a derived
    // class can stand where its base is declared.
    if (!declared.empty() && !_registry.IsAssignable(name, declared)) {
        return Fail("an object of class '" + name + "' stands where a " + std::string(declared) +
                        " is expected",
                    node);
    }
    const auto mapping = MapMembers(node, *descriptor);
    if (!mapping) {
        return tl::unexpected(mapping.error());
    }
    // The object keeps a pointer to the descriptor's name, so the registry's descriptors must
    // outlive the result.
    auto object = NrbfObject::WithLastingName(descriptor->fullName);
    object.SetSourceOffset(node.offset());
    object.Reserve(descriptor->members.size());
    // Goes in descriptor order, whatever order the stream used. If the descriptor lists a, b and
    // the stream records b, a, the mapping is {1, 0}: child 1 is converted first and stored as a.
    // Find with an index depends on this order.
    for (std::size_t i = 0; i < descriptor->members.size(); ++i) {
        const MemberDescriptor& member = descriptor->members[i];
        auto value = Value(node.Child((**mapping)[i]), member, Where{&member.recordedName, name});
        if (!value) {
            return tl::unexpected(value.error());
        }
        object.Append(member.recordedName, std::move(*value)); // the descriptor names each member once
    }
    return object;
}

// Computes, for each descriptor member i, the position of its value among the recorded members,
// and keeps the result for later objects of the same class record. The pairing must be one to one:
// a missing, ambiguous or leftover member is an error. The returned pointer stays valid while
// nested objects add mappings, since unordered_map does not move its elements on a rehash.
tl::expected<const Conversion::Mapping*, NrbfError>
Conversion::MapMembers(const NodeView& node, const ClassDescriptor& descriptor) {
    if (const auto it = _mappings.find(node.classInfo()); it != _mappings.end()) {
        return &it->second;
    }
    // Marks a member without a match yet; no index into the names can reach this value.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    const std::vector<std::string>& names = node.classInfo()->memberNames;
    std::vector<bool> used(names.size(), false);
    Mapping mapping(descriptor.members.size(), kNone);
    // Exact names first, so that a looser match cannot take a member another one names exactly.
    for (std::size_t i = 0; i < descriptor.members.size(); ++i) {
        for (std::size_t j = 0; j < names.size(); ++j) {
            if (!used[j] && names[j] == descriptor.members[i].recordedName) {
                mapping[i] = j;
                used[j] = true;
                break;
            }
        }
    }
    // The second pass handles members still unmatched, comparing what PlainMemberName makes of
    // both names. It sees just the recorded names that the first pass left unused.
    for (std::size_t i = 0; i < descriptor.members.size(); ++i) {
        if (mapping[i] != kNone) {
            continue;
        }
        const std::string_view plain = PlainMemberName(descriptor.members[i].recordedName);
        for (std::size_t j = 0; j < names.size(); ++j) {
            if (used[j] || PlainMemberName(names[j]) != plain) {
                continue;
            }
            // The inner loop runs on after a match to catch a second candidate. Taking the first
            // one would make the result depend on the order of the record.
            if (mapping[i] != kNone) {
                return Fail("class " + descriptor.fullName + " records both '" + names[mapping[i]] +
                                "' and '" + names[j] + "' for member '" + descriptor.members[i].recordedName +
                                "'",
                            node);
            }
            mapping[i] = j;
        }
        if (mapping[i] == kNone) {
            return Fail("class " + descriptor.fullName + " lacks member '" +
                            descriptor.members[i].recordedName + "'",
                        node);
        }
        // Marked after the inner loop, when the match is known to be unique, so that a later
        // member cannot claim the same value.
        used[mapping[i]] = true;
    }
    // A leftover name means the stream holds data the descriptor does not know; failing here keeps
    // it from being dropped silently.
    for (std::size_t j = 0; j < names.size(); ++j) {
        if (!used[j]) {
            return Fail("class " + descriptor.fullName + " records member '" + names[j] +
                            "', which is not registered",
                        node);
        }
    }
    return &_mappings.emplace(node.classInfo(), std::move(mapping)).first->second;
}

// Converts a member's value according to the kind its descriptor declares, without coercing
// between primitive types: an Int64 in an Int32 member is a mismatch. `where` is used for error
// messages alone.
tl::expected<NrbfValue, NrbfError> Conversion::Value(const NodeView& node, const MemberDescriptor& member,
                                                     const Where& where) {
    // Builds its text when called, so a valid value costs no string work.
    auto mismatch = [&](std::string_view expected) {
        return Fail(where + " holds " + node.Describe() + " where " + std::string(expected) + " is expected",
                    node);
    };
    const bool valueType = member.kind == MemberKind::Int32 || member.kind == MemberKind::Boolean ||
                           member.kind == MemberKind::Single || member.kind == MemberKind::Enum;
    // Null is settled here for strings, objects and lists. For the value types it goes on to the
    // switch, where it is reported as a mismatch whatever `nullable` says.
    if (node.kind() == NrbfNode::Kind::Null && !valueType) {
        if (!member.nullable) {
            return Fail(where + " is null", node);
        }
        // An empty value stands for null.
        return NrbfValue{};
    }
    switch (member.kind) {
    case MemberKind::Int32:
        if (!IsPrimitive(node, PrimitiveType::Int32)) {
            return mismatch("an Int32");
        }
        // The variant holds integers as 64 bits; with the type confirmed as Int32, the cast loses
        // nothing.
        return NrbfValue(static_cast<std::int32_t>(std::get<std::int64_t>(node.primitive().value)));
    case MemberKind::Boolean:
        if (!IsPrimitive(node, PrimitiveType::Boolean)) {
            return mismatch("a Boolean");
        }
        return NrbfValue(std::get<bool>(node.primitive().value));
    case MemberKind::Single:
        if (!IsPrimitive(node, PrimitiveType::Single)) {
            return mismatch("a Single");
        }
        return NrbfValue(std::get<float>(node.primitive().value));
    case MemberKind::String:
        if (node.kind() != NrbfNode::Kind::String) {
            return mismatch("a string");
        }
        return NrbfValue(node.text());
    case MemberKind::Enum: {
        // An enum value is an object with the one member value__; the class it names is not checked,
        // so a renamed enum type still reads.
        NodeView raw = node;
        if (node.kind() == NrbfNode::Kind::Object && node.ChildCount() == 1 &&
            PlainMemberName(node.classInfo()->memberNames[0]) == kEnumValueMember) {
            raw = node.Child(0);
        }
        // Also accepts a number that stands in the slot directly, without the wrapping object. A
        // primitive that AsInt32 cannot give as an Int32 falls through to the mismatch.
        if (raw.kind() == NrbfNode::Kind::Primitive) {
            if (const auto value = raw.primitive().AsInt32()) {
                return NrbfValue(*value);
            }
        }
        return mismatch("an enum value");
    }
    case MemberKind::Object: {
        // Object dereferences the class info, so strings and arrays have to be turned away before
        // the call.
        if (node.kind() != NrbfNode::Kind::Object) {
            return mismatch("an object");
        }
        auto object = Object(node, member.typeName);
        if (!object) {
            return tl::unexpected(object.error());
        }
        return NrbfValue(std::move(*object));
    }
    case MemberKind::StringList:
    case MemberKind::Int32List:
    case MemberKind::ObjectList:
        return List(node, member, where);
    }
    // Reached just when `kind` holds none of the enumerators.
    return mismatch("a value");
}

// Unpacks the recorded fields of a List`1 into its used elements, its version and its capacity.
// Value has already dealt with a null list, so the node here should be an object. The element type
// in the list's class name is not compared with the member; the elements themselves are checked
// one by one.
tl::expected<NrbfValue, NrbfError> Conversion::List(const NodeView& node, const MemberDescriptor& member,
                                                    const Where& where) {
    if (node.kind() != NrbfNode::Kind::Object || !IsListTypeName(node.classInfo()->name)) {
        return Fail(where + " holds " + node.Describe() + " where a List is expected", node);
    }
    const auto items = node.Member("_items");
    const auto size = node.Member("_size");
    const auto version = node.Member("_version");
    if (!items || !size || !version) {
        return Fail(where + " is a List without _items, _size or _version", node);
    }
    if (!IsPrimitive(*size, PrimitiveType::Int32) || !IsPrimitive(*version, PrimitiveType::Int32)) {
        return Fail(where + " is a List whose _size or _version is not an Int32", node);
    }
    const auto count = std::get<std::int64_t>(size->primitive().value);
    NrbfList list;
    list.version = static_cast<std::int32_t>(std::get<std::int64_t>(version->primitive().value));
    // Stays 0 when _items is null, so such a list is accepted with a _size of 0 and no other.
    std::size_t available = 0;
    if (items->kind() == NrbfNode::Kind::Array) {
        // A lower bound of 0 is the same as none. Other shapes are refused because the loop below
        // takes child i as list element i.
        if (items->arrayInfo()->lengths.size() != 1 ||
            (!items->arrayInfo()->lowerBounds.empty() && items->arrayInfo()->lowerBounds[0] != 0)) {
            return Fail(where + " is a List whose _items is not a zero-based one-dimensional array", *items);
        }
        available = items->ChildCount();
    } else if (items->kind() != NrbfNode::Kind::Null) {
        return Fail(where + " is a List whose _items holds " + items->Describe(), *items);
    }
    // The array may be longer than the list: four slots and a _size of 3 give three items and a
    // capacity of 4. Refusing a larger or negative _size keeps Child(i) in range and stops reserve
    // from allocating for elements that the stream does not hold.
    if (count < 0 || static_cast<std::uint64_t>(count) > available) {
        return Fail(where + " is a List of _size " + std::to_string(count) + " with " +
                        std::to_string(available) + " items",
                    *size);
    }
    list.capacity = static_cast<std::int32_t>(available);
    list.items.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const NodeView element = items->Child(i);
        // Points at the caller's `where`, which lives until this call returns. Setting it up
        // copies no text.
        const Where elementWhere{nullptr, {}, &where, i};
        // A null in an Int32List skips this branch and fails the Int32 test below, because such an
        // element can never be null.
        if (element.kind() == NrbfNode::Kind::Null && member.kind != MemberKind::Int32List) {
            if (!member.elementsNullable) {
                return Fail(elementWhere + " is null", element);
            }
            list.items.emplace_back();
            continue;
        }
        if (member.kind == MemberKind::StringList) {
            if (element.kind() != NrbfNode::Kind::String) {
                return Fail(elementWhere + " holds " + element.Describe() + " where a string is expected",
                            element);
            }
            list.items.emplace_back(element.text());
        } else if (member.kind == MemberKind::Int32List) {
            if (!IsPrimitive(element, PrimitiveType::Int32)) {
                return Fail(elementWhere + " holds " + element.Describe() + " where an Int32 is expected",
                            element);
            }
            list.items.emplace_back(
                static_cast<std::int32_t>(std::get<std::int64_t>(element.primitive().value)));
        } else {
            if (element.kind() != NrbfNode::Kind::Object) {
                return Fail(elementWhere + " holds " + element.Describe() + " where an object is expected",
                            element);
            }
            // Elements are held to the declared element class just as an object member is to its
            // own, so a list may mix classes derived from it.
            auto object = Object(element, member.typeName);
            if (!object) {
                return tl::unexpected(object.error());
            }
            list.items.emplace_back(std::move(*object));
        }
    }
    return NrbfValue(std::move(list));
}

} // namespace

NrbfReader::NrbfReader(const TypeRegistry& registry, ReaderLimits limits)
    : _registry(registry), _limits(limits) {}

// Decodes, checks that the root is an object and converts it. The class filter lets the decoder
// refuse an unregistered class before any conversion starts.
tl::expected<NrbfObject, NrbfError> NrbfReader::Read(std::span<const std::byte> bytes) const {
    const auto filter = [this](const NrbfClassInfo& info) -> std::optional<std::string> {
        // Enum types are recognised by their shape, a single member value__, since they need not
        // be in the registry. Lists are let through by name for the same reason. Passing the
        // filter is no promise that the object fits: Conversion still checks it against the member
        // it stands in.
        const bool enumValue =
            info.memberNames.size() == 1 && PlainMemberName(info.memberNames[0]) == kEnumValueMember;
        if (enumValue || IsListTypeName(info.name) || _registry.FindClass(info.name) != nullptr) {
            // An empty result means no objection; a string is the reason for refusing the class.
            return std::nullopt;
        }
        return "class '" + info.name + "' is not registered";
    };
    // Checked as a decoded tree would be, then converted from the records in place: building the tree
    // first would copy every value once more.
    const auto document = NrbfDecoder::DecodeDocument(bytes, _limits, filter);
    if (!document) {
        return tl::unexpected(document.error());
    }
    const NodeView root = NodeView::Root(*document);
    // A stream can have a string or array as its root, and Object must not be called on those.
    if (root.kind() != NrbfNode::Kind::Object) {
        return tl::unexpected(NrbfError{"the root is " + root.Describe() + ", not an object", root.offset()});
    }
    // A new Conversion for every read starts with empty caches, whose keys are addresses inside
    // this document. The empty declared name lets the root be any concrete registered class.
    return Conversion(_registry).Object(root, {});
}

} // namespace Engine::Serialization

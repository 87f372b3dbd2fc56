#pragma once

#include "engine/serialization/BoundPlan.h"
#include "engine/serialization/NrbfFormat.h"
#include "engine/serialization/ReaderLimits.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Engine::Serialization {

// Reads a stream in one pass straight into bound C++ objects: no record tree, no object tree, no lookups by
// member name. It takes the plain form that this library and the .NET serializer write for a tree of bound
// objects (objects by forward reference in breadth-first order, strings and enum values in place, lists as
// List`1 with their _items arrays, member names as bound, in order) and nothing else: on anything else,
// valid or not, it gives up and says so, and the general reader, with its full checks and messages,
// decides. What it accepts, the general reader accepts too, with the same result.
class BoundReader {
public:
    BoundReader(std::span<const std::byte> bytes, const ReaderLimits& limits);

    // Fills `root`, a default-constructed object of `plan`'s class. False when the stream is not of the
    // plain form; `root` is then partly filled and to be thrown away.
    bool Read(const ClassPlan& plan, void* root);

private:
    enum class State : std::uint8_t { Free, Pending, Defined, String, EmptyArray };
    struct IdEntry {
        State state = State::Free;
        std::uint32_t index = 0;  // Pending: its first fixup; String: the string
        std::int32_t layout = -1; // the class layout this record describes, if any
    };
    // A class record's layout: its members are [first, first + count) of the member tables.
    struct Layout {
        std::string_view name;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        bool enumValue = false; // the one member value__, an Int32
        bool list = false;      // List`1: _items, then _size and _version as Int32
        const ClassPlan* matched = nullptr;
        const HeldTypes* heldIn = nullptr;
        const HeldChoice* heldChoice = nullptr;
    };
    // What a record not read yet will fill, once it comes.
    struct Fixup {
        enum class What : std::uint8_t { Object, Held, List, Items };
        What what = What::Object;
        std::size_t depth = 0;
        void* target = nullptr;
        const ClassPlan* plan = nullptr; // Object
        const FieldPlan* field = nullptr;
        std::int32_t count = 0; // Items: the list's _size
        std::int32_t next = -1; // Items: another list sharing the same (empty) array
    };
    enum class Elements : std::uint8_t { Primitive, String, Object };

    bool Byte(std::uint8_t& value);
    bool Int32(std::int32_t& value);
    bool Text(std::string_view& text);
    bool KnownLibrary();
    bool ValueCode(std::uint8_t& code);
    bool Library();
    IdEntry* Entry(std::int32_t id);
    bool Await(std::int32_t id, const Fixup& fixup);
    bool Charge(std::size_t values, std::size_t stringBytes = 0);

    bool ClassHeader(RecordType type, std::int32_t& id, std::int32_t& layout);
    bool Matches(const Layout& layout, const ClassPlan& plan) const;
    const HeldChoice* Choose(Layout& layout, const HeldTypes& held) const;
    bool ObjectRecord(RecordType type);
    bool Members(std::int32_t layout, const ClassPlan& plan, void* object, std::size_t depth);
    bool Field(const FieldPlan& field, void* where, std::size_t depth);
    bool StringValue(std::uint8_t code, std::string_view& text);
    bool EnumValue(std::size_t depth, std::int32_t& value);
    bool ListRecord(std::int32_t layout, const Fixup& fixup);
    bool ArrayRecord(RecordType type);
    bool Items(const Fixup& fixup, Elements elements, PrimitiveType primitive, std::int32_t length);

    const std::uint8_t* _begin;
    const std::uint8_t* _cursor;
    const std::uint8_t* _end;
    ReaderLimits _limits;
    std::vector<IdEntry> _positive; // by id
    std::vector<IdEntry> _negative; // by -id: value types
    std::vector<Fixup> _fixups;
    std::vector<Layout> _layouts;
    std::vector<std::string_view> _memberNames;
    std::vector<BinaryType> _memberTypes;
    std::vector<PrimitiveType> _memberPrimitives;
    std::vector<std::string_view> _strings;
    std::vector<std::int32_t> _libraries;
    std::size_t _pending = 0;
    std::size_t _values = 0;
    std::size_t _stringBytes = 0;
};

} // namespace Engine::Serialization

/*
 * Exercises the NRBF reader on fixtures and on streams put together record by record with
 * StreamBuilder. Good streams are read into sample types or object trees, and some are written
 * back and compared byte by byte. Bad streams are cut, malformed, at odds with the type registry
 * or too large once expanded, and the tests check the error's message and mostly its offset too.
 * Expected offsets are either counted by hand from the record layout or taken from the size of the
 * same builder chain stopped just before the fault.
 */
#include "engine/serialization/NrbfDecoder.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "tests/serialization/StreamBuilder.h"
#include "tests/serialization/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string_view>

namespace {

using namespace Engine::Serialization;
using Sample::Fixture;
using Sample::SameBytes;
using Sample::StreamBuilder;
using B = StreamBuilder;

// Has to stay above kBoxList, which is built from it: globals in one source file are initialised
// in the order they are written.
const std::string kLibrary = Sample::kLibrary;
const std::string kBoxList = "System.Collections.Generic.List`1[[Sample.Data.IBox, " + kLibrary + "]]";
const std::string kStringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// The plainest path: the sample types are registered first, since the schema can only map classes
// it knows.
TEST(NrbfReader, ReadsTheSampleGraph) {
    Schema schema;
    Sample::Register(schema);
    const auto store = schema.Read<Sample::Store>(Fixture("sample_store.nrbf"));
    ASSERT_TRUE(store) << store.error().ToString();
    Sample::ExpectSampleStore(*store);
}

TEST(NrbfReader, ReadsWhatOtherWritersLayOutDifferently) {
    // Other library and ids, root last, forward references, base-class and property member names,
    // a renamed enum type, spare capacity and items past _size.
    Schema schema;
    Sample::Register(schema);
    const auto bytes = Fixture("variant_store.nrbf");
    const auto store = schema.Read<Sample::Store>(bytes);
    ASSERT_TRUE(store) << store.error().ToString();
    Sample::ExpectSampleStore(*store);

    // The typed Store has no place for a list's capacity and version, so the same bytes are read
    // again as an object tree, which keeps both.
    const auto object = NrbfReader(schema.Registry()).Read(bytes);
    ASSERT_TRUE(object);
    // Follows raw pointers into the tree, so `object` has to outlive `entries` and `data`.
    const NrbfObject* entries = object->Find("dataContainers")->Get<NrbfList>()->items[0].Object();
    const NrbfList& data = *entries->Find("Data")->Get<NrbfList>();
    EXPECT_EQ(data.capacity, 8);
    EXPECT_EQ(data.version, 11);
}

// The stream spells out an Entry whose class record names its members but gives no types. Each
// primitive therefore comes as a MemberPrimitiveTyped record with its own type byte, and the enum
// as a nested class record with the single member value__.
TEST(NrbfReader, ReadsClassRecordsWithoutMemberTypes) {
    // Writers that leave the types out give every value a record of its own.
    const B stream = B().Header()
                         .Library(2, kLibrary)
                         .Record(RecordType::ClassWithMembers)
                         .Int32(1)
                         .Text("Sample.Data.Entry")
                         .Int32(2)
                         .Text("value")
                         .Text("type")
                         .Int32(2)
                         .Record(RecordType::MemberPrimitiveTyped)
                         .Byte(static_cast<std::uint8_t>(PrimitiveType::Int32))
                         .Int32(5)
                         .Record(RecordType::ClassWithMembers)
                         .Int32(-3)
                         .Text("Sample.Data.Kind")
                         .Int32(1)
                         .Text("value__")
                         .Int32(2)
                         .Record(RecordType::MemberPrimitiveTyped)
                         .Byte(static_cast<std::uint8_t>(PrimitiveType::Int32))
                         .Int32(2)
                         .End();
    Schema schema;
    Sample::Register(schema);
    const auto entry = schema.Read<Sample::Entry>(stream.Bytes());
    ASSERT_TRUE(entry) << entry.error().ToString();
    EXPECT_EQ(entry->value, 5);
    // The enum's value__ of 2 in the stream has to come out as Shuffle.
    EXPECT_EQ(entry->type, Sample::Kind::Shuffle);
}

// The sample fixture is already in the writer's layout, so one read and write has to reproduce it
// exactly.
TEST(NrbfReader, RoundTripsToTheSameBytes) {
    Schema schema;
    Sample::Register(schema);
    const NrbfReader reader(schema.Registry());
    const NrbfWriter writer(schema.Registry());
    const auto sample = Fixture("sample_store.nrbf");
    const auto object = reader.Read(sample);
    ASSERT_TRUE(object) << object.error().ToString();
    const auto written = writer.Write(*object);
    ASSERT_TRUE(written) << written.error().ToString();
    EXPECT_TRUE(SameBytes(*written, sample));

    // A foreign layout is rewritten in this writer's layout, keeping capacities and versions.
    const auto variant = reader.Read(Fixture("variant_store.nrbf"));
    ASSERT_TRUE(variant) << variant.error().ToString();
    // The first rewrite may differ from the fixture, so there is nothing to compare it with yet.
    // Reading it and writing it again has to give the same bytes, which shows that the writer's
    // layout is stable.
    const auto once = writer.Write(*variant);
    ASSERT_TRUE(once);
    const auto again = reader.Read(*once);
    ASSERT_TRUE(again) << again.error().ToString();
    const auto twice = writer.Write(*again);
    ASSERT_TRUE(twice);
    EXPECT_TRUE(SameBytes(*twice, *once));
}

// Tries each proper prefix, from no bytes at all to one byte short of the whole. The error's
// offset may not lie beyond the prefix, since the reader can't report a position it was never
// given.
TEST(NrbfReader, FailsOnEveryTruncation) {
    Schema schema;
    Sample::Register(schema);
    const auto bytes = Fixture("sample_store.nrbf");
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto result = NrbfReader(schema.Registry()).Read(std::span(bytes).first(length));
        ASSERT_FALSE(result) << "read " << length << " bytes";
        EXPECT_LE(result.error().offset, length);
    }
}

// One bad stream with the exact error expected for it. The name and message are views, so they
// must point at string literals; a message put together at run time would dangle once its
// temporary was gone.
struct HostileCase {
    std::string_view name;
    std::vector<std::byte> bytes;
    std::string_view message;
    std::size_t offset;
};

// Streams cut, overstated or wired wrong, each with the error it must give.
std::vector<HostileCase> HostileCases() {
    std::vector<HostileCase> cases;
    // Takes the builder and stores its finished bytes, so a case doesn't depend on the builder
    // afterwards.
    auto add = [&](std::string_view name, const B& stream, std::string_view message, std::size_t offset) {
        cases.push_back(HostileCase{name, stream.Bytes(), message, offset});
    };
    // Builder calls change the object they are called on, so each case below starts from a copy,
    // B(header) or B(withLibrary). Calling them on a shared prefix directly would leak one case's
    // records into the next.
    const B header = B().Header();
    const B withLibrary = B(header).Library(2, kLibrary);
    // Where the first record after the library starts. Faults found in a class record are reported
    // at the start of that record, hence the many cases that expect this offset.
    const std::size_t body = withLibrary.Size();
    const std::vector<B::Member> storeMembers{B::SystemClassMember("dataContainers", kBoxList)};

    add("empty", B(), "unexpected end of data: 1 bytes needed, 0 left", 0);
    add("not a stream", B().End(),
        "the stream starts with record type 11 (MessageEnd) instead of a SerializationHeader", 0);
    // The version follows the record type byte and two Int32 ids, so it stands at 1 + 4 + 4 = 9.
    add("other version", B().Record(RecordType::SerializedStreamHeader).Int32(1).Int32(-1).Int32(2).Int32(0),
        "unsupported format version 2.0", 9);
    add("no message end", withLibrary, "the stream ends without a MessageEnd record", body);
    // The offset is 17 header bytes, 1 byte of record type and 4 of library id, 22 in all. The
    // prefix claims 100 bytes, but Text("abc") adds just its own length byte and three letters,
    // which makes the 4 bytes left.
    add("string past the end", B(header).Record(RecordType::BinaryLibrary).Int32(2).Byte(100).Text("abc"),
        "string of 100 bytes is longer than the 4 bytes left", 22);
    // Each prefix byte carries seven bits of length and a flag saying that another byte follows.
    // Here the fifth byte still has the flag set, which no 31-bit length needs.
    add("length prefix too long",
        B(header)
            .Record(RecordType::BinaryLibrary)
            .Int32(2)
            .Byte(0xFF)
            .Byte(0xFF)
            .Byte(0xFF)
            .Byte(0xFF)
            .Byte(0xFF),
        "string length prefix is longer than 31 bits", 22);
    // The stream stops right after the count, so the count has to be checked against the remaining
    // bytes before it is used to reserve memory or to loop.
    add("huge member count",
        B(withLibrary)
            .Record(RecordType::ClassWithMembersAndTypes)
            .Int32(1)
            .Text("Sample.Data.Store")
            .Int32(0x7FFFFFFF),
        "class Sample.Data.Store declares 2147483647 members with only 0 bytes left", body);
    // Byte 8 is the type code of Int32. This length breaks the limit on elements, while the next
    // case stays below that limit and fails on size: 1000 values of 4 bytes need 4000, and two
    // Int32 values supply 8.
    add("huge array", B(header).Record(RecordType::ArraySinglePrimitive).Int32(1).Int32(0x7FFFFFFF).Byte(8),
        "an array of more than 1000000 elements", 17);
    add("array past the end",
        B(header).Record(RecordType::ArraySinglePrimitive).Int32(1).Int32(1000).Byte(8).Int32(1).Int32(2),
        "an array of 1000 Int32 values needs 4000 bytes, only 8 are left", 17);
    add("negative array length",
        B(header).Record(RecordType::BinaryArray).Int32(1).Byte(0).Int32(1).Int32(-1).Byte(1),
        "negative array length -1", 17);
    // The run starts after the 17 header bytes and 9 bytes of array record (type, id, length), at
    // 26. The next case repeats this with the record whose count is a full Int32.
    add("null run past the array",
        B(header)
            .Record(RecordType::ArraySingleString)
            .Int32(1)
            .Int32(2)
            .Record(RecordType::ObjectNullMultiple256)
            .Byte(5),
        "a run of 5 nulls does not fit the 2 values left to fill", 26);
    add("huge null run",
        B(header)
            .Record(RecordType::ArraySingleObject)
            .Int32(1)
            .Int32(2)
            .Record(RecordType::ObjectNullMultiple)
            .Int32(0x7FFFFFFF),
        "a run of 2147483647 nulls does not fit the 2 values left to fill", 26);
    add("unknown class", B(withLibrary).Class(1, "Evil.Payload", {}, 2).End(),
        "class 'Evil.Payload' is not registered", body);
    // The object's only member refers back to the object itself. The error is expected at the
    // reference, so the offset is the size of the same chain without it.
    add("cycle", B(withLibrary).Class(1, "Sample.Data.Store", storeMembers, 2).Reference(1).End(),
        "object id 1 contains itself (a reference cycle)",
        B(withLibrary).Class(1, "Sample.Data.Store", storeMembers, 2).Size());
    add("dangling reference",
        B(withLibrary).Class(1, "Sample.Data.Store", storeMembers, 2).Reference(99).End(),
        "reference to object id 99, which the stream never defines",
        B(withLibrary).Class(1, "Sample.Data.Store", storeMembers, 2).Size());
    // The header names 5 as the root, but the only object has id 1. The offset of 1 is where the
    // header stores the root id, just behind its record type byte.
    add("root never defined",
        B().Header(5).Library(2, kLibrary).Class(1, "Sample.Data.Store", storeMembers, 2).Null().End(),
        "the root object id 5 is never defined", 1);
    add("id defined twice",
        B(withLibrary).Class(1, "Sample.Data.Store", storeMembers, 2).Null().String(1, "x").End(),
        "object id 1 is defined twice",
        B(withLibrary).Class(1, "Sample.Data.Store", storeMembers, 2).Null().Size());
    add("remoting record", B(header).Byte(21), "record type 21 (MethodCall) cannot stand at the top level",
        17);
    add("record where a value belongs", B(withLibrary).Class(1, "Sample.Data.Store", storeMembers, 2).End(),
        "record type 11 (MessageEnd) cannot stand where a value is expected",
        B(withLibrary).Class(1, "Sample.Data.Store", storeMembers, 2).Size());
    // ClassWithId borrows its member layout from an earlier class record, here object 7, which the
    // stream doesn't contain. Without that layout the values that follow couldn't be interpreted.
    add("class of an unknown record", B(header).Record(RecordType::ClassWithId).Int32(1).Int32(7),
        "ClassWithId refers to the class of object id 7, which no earlier class record defines", 17);
    add("library never defined", B(header).Class(1, "Sample.Data.Store", {}, 9).End(),
        "library id 9 is not defined before its use", 17);
    // The stream is complete up to the extra byte, so the expected offset is the size including
    // MessageEnd.
    add("bytes after the end",
        B(withLibrary).Class(1, "Sample.Data.Store", storeMembers, 2).Null().End().Byte(0),
        "1 bytes follow the MessageEnd record",
        B(withLibrary).Class(1, "Sample.Data.Store", storeMembers, 2).Null().End().Size());
    // String has a primitive type code, but a member can't use it as its primitive type: strings
    // are recorded as objects of their own.
    add("string as a primitive type",
        B(withLibrary).Class(1, "Sample.Data.Entry", {B::Primitive("value", PrimitiveType::String)}, 2),
        "invalid primitive type code 18", body);
    add("member named twice",
        B(withLibrary)
            .Class(1, "Sample.Data.Entry",
                   {B::Primitive("value", PrimitiveType::Int32), B::Primitive("value", PrimitiveType::Int32)},
                   2),
        "class Sample.Data.Entry names member 'value' twice", body);
    return cases;
}

TEST(NrbfReader, RejectsHostileStreamsSayingWhatAndWhere) {
    Schema schema;
    Sample::Register(schema);
    // ASSERT_FALSE ends the test at the first stream that is accepted, because there would be no
    // error to look at. The two EXPECT checks let the remaining cases run after a mismatch.
    for (const HostileCase& c : HostileCases()) {
        const auto result = NrbfReader(schema.Registry()).Read(c.bytes);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().message, c.message) << c.name;
        EXPECT_EQ(result.error().offset, c.offset) << c.name << ": " << result.error().message;
    }
}

// These streams are well formed as records but disagree with the registered classes. Faults in a
// class's set of members are expected at its class record, and faults in a value at or near the
// value itself.
TEST(NrbfReader, RejectsStreamsThatDoNotFitTheRegistry) {
    Schema schema;
    Sample::Register(schema);
    const TypeRegistry names = Sample::NamesRegistry();
    const B lib = B().Header().Library(2, kLibrary);
    const std::size_t body = lib.Size();
    const auto kind = B::ClassMember("type", "Sample.Data.Kind", 2);
    const auto value = B::Primitive("value", PrimitiveType::Int32);
    // Writes an Entry's class record with the given members and stops before the values, so its
    // size is the offset of the first value.
    const auto entryWith = [&](std::vector<B::Member> members) {
        return B(lib).Class(1, "Sample.Data.Entry", members, 2);
    };
    const std::vector<B::Member> listMembers{{"_items", BinaryType::StringArray, {}},
                                             B::Primitive("_size", PrimitiveType::Int32),
                                             B::Primitive("_version", PrimitiveType::Int32)};
    const B namesRoot = B(lib).Class(1, "Sample.Data.Names", {B::SystemClassMember("names", kStringList)}, 2);
    // A Store whose list holds one element, a reference to object 5. The case below then defines
    // object 5 as an Entry, which is no IBox. The error is expected where object 5 is defined, not
    // at the reference, because its class becomes known only there.
    const B wrongBox =
        B(lib)
            .Class(1, "Sample.Data.Store", {B::SystemClassMember("dataContainers", kBoxList)}, 2)
            .Reference(3)
            .Class(3, kBoxList,
                   {B::ClassMember("_items", "Sample.Data.IBox[]", 2),
                    B::Primitive("_size", PrimitiveType::Int32),
                    B::Primitive("_version", PrimitiveType::Int32)},
                   std::nullopt)
            .Reference(4)
            .Int32(1)
            .Int32(1)
            .Record(RecordType::ArraySingleObject)
            .Int32(4)
            .Int32(1)
            .Reference(5);
    // Refers to its registry without copying it, so `schema` and `names` have to outlive the
    // cases. The message is a std::string here, not a view as in HostileCase.
    struct Case {
        std::string_view name;
        const TypeRegistry& registry;
        std::vector<std::byte> bytes;
        std::string message;
        std::size_t offset;
    };
    // Lists the whole set of members of Stage, so the null case below gets past the check for
    // missing members and fails on a value. Its values have to follow in this same order; levelId
    // comes first, so its null is the one reported, ahead of the null lists after it.
    const B stage =
        B(lib).Class(1, "Sample.Data.Stage",
                     {B::StringMember("levelId"), B::Primitive("itemsTypeCount", PrimitiveType::Int32),
                      B::SystemClassMember("itemsId", kStringList),
                      B::SystemClassMember("newItemsAfterLevel", kStringList),
                      B::Primitive("pigProbability", PrimitiveType::Single), B::ObjectMember("goalValues"),
                      B::Primitive("<Unlocked>k__BackingField", PrimitiveType::Boolean),
                      B::ClassMember("bonus", "Sample.Data.Entry", 2)},
                     2);
    const B wrongValue = entryWith({B::StringMember("value"), B::Primitive("type", PrimitiveType::Int32)});
    // In the case with two names, the part up to the plus sign is dropped when matching, so
    // 'A+value' and 'B+value' both land on 'value'. In the case with the oversized list, _items is
    // null and _size is 5, and the offset points just past the null, at _size.
    const Case cases[] = {
        {"value of another type", schema.Registry(), B(wrongValue).String(3, "x").Int32(1).End().Bytes(),
         "member 'value' of Sample.Data.Entry holds string where an Int32 is expected", wrongValue.Size()},
        {"missing member", schema.Registry(), entryWith({value}).Int32(1).End().Bytes(),
         "class Sample.Data.Entry lacks member 'type'", body},
        {"unregistered member", schema.Registry(),
         entryWith(
             {value, B::Primitive("type", PrimitiveType::Int32), B::Primitive("extra", PrimitiveType::Int32)})
             .Int32(1)
             .Int32(1)
             .Int32(1)
             .End()
             .Bytes(),
         "class Sample.Data.Entry records member 'extra', which is not registered", body},
        {"two names for one member", schema.Registry(),
         entryWith({B::Primitive("A+value", PrimitiveType::Int32),
                    B::Primitive("B+value", PrimitiveType::Int32), kind})
             .Int32(1)
             .Int32(2)
             .Class(-3, "Sample.Data.Kind", {B::Primitive("value__", PrimitiveType::Int32)}, 2)
             .Int32(0)
             .End()
             .Bytes(),
         "class Sample.Data.Entry records both 'A+value' and 'B+value' for member 'value'", body},
        {"enum of another shape", schema.Registry(),
         entryWith({value, B::StringMember("type")}).Int32(1).String(3, "Hint").End().Bytes(),
         "member 'type' of Sample.Data.Entry holds string where an enum value is expected",
         entryWith({value, B::StringMember("type")}).Int32(1).Size()},
        {"null where a value must be", schema.Registry(),
         B(stage).Null().Int32(0).Null().Null().Int32(0).Null().Byte(0).Null().End().Bytes(),
         "member 'levelId' of Sample.Data.Stage is null", stage.Size()},
        {"not a list", names, B(namesRoot).String(3, "x").End().Bytes(),
         "member 'names' of Sample.Data.Names holds string where a List is expected", namesRoot.Size()},
        {"size past the items", names,
         B(namesRoot)
             .Reference(3)
             .Class(3, kStringList, listMembers, std::nullopt)
             .Null()
             .Int32(5)
             .Int32(5)
             .End()
             .Bytes(),
         "member 'names' of Sample.Data.Names is a List of _size 5 with 0 items",
         B(namesRoot).Reference(3).Class(3, kStringList, listMembers, std::nullopt).Null().Size()},
        {"element of another class", schema.Registry(),
         B(wrongBox)
             .Class(5, "Sample.Data.Entry", {value, B::Primitive("type", PrimitiveType::Int32)}, 2)
             .Int32(1)
             .Int32(1)
             .End()
             .Bytes(),
         "an object of class 'Sample.Data.Entry' stands where a Sample.Data.IBox is expected",
         wrongBox.Size()},
    };
    for (const Case& c : cases) {
        const auto result = NrbfReader(c.registry).Read(c.bytes);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error().message, c.message) << c.name;
        EXPECT_EQ(result.error().offset, c.offset) << c.name << ": " << result.error().message;
    }
}

// Each part stays small as a stream and breaks a different limit, so the exact messages matter:
// they show which limit stopped the reading.
TEST(NrbfReader, BoundsNestingAndSharing) {
    // A chain of objects each referring to the next, deeper than the limit.
    B chain = B().Header().Library(2, "Lib");
    for (std::int32_t id = 1; id <= 100; ++id) {
        chain.Class(id, "Chain", {B::ObjectMember("next")}, 2).Reference(id + 1);
    }
    // The last object ends the chain with a null, so the depth of 101 is the only thing wrong with
    // it. Its records all stand side by side at the top level, which means that only following the
    // references reveals the depth.
    chain.Class(101, "Chain", {B::ObjectMember("next")}, 2).Null().End();
    const auto deep = NrbfDecoder::Decode(chain.Bytes());
    ASSERT_FALSE(deep);
    EXPECT_EQ(deep.error().message, "the object graph nests deeper than 64 levels");

    // The same depth nested inline in one record.
    B nested = B().Header().Library(2, "Lib").Class(1, "Chain", {B::ObjectMember("next")}, 2);
    for (std::int32_t id = 2; id <= 100; ++id) {
        // Each record is written directly as the `next` value of the one before and reuses the
        // class of object 1. Here the depth lies in the records themselves, so a different check,
        // with its own message, has to catch it while parsing.
        nested.Record(RecordType::ClassWithId).Int32(id).Int32(1);
    }
    nested.Null().End();
    const auto inline_ = NrbfDecoder::Decode(nested.Bytes());
    ASSERT_FALSE(inline_);
    EXPECT_EQ(inline_.error().message, "records nest deeper than 64 levels");

    // Thirty objects that each refer twice to the next: a billion nodes if copied out.
    B shared = B().Header().Library(2, "Lib");
    for (std::int32_t id = 1; id <= 30; ++id) {
        // Each level doubles the number of paths, so the leaf would be reached 2^30 =
        // 1,073,741,824 times. The depth of about thirty stays under 64, which leaves the limit on
        // values as the one that trips.
        shared.Class(id, "Pair", {B::ObjectMember("a"), B::ObjectMember("b")}, 2)
            .Reference(id + 1)
            .Reference(id + 1);
    }
    shared.String(31, "leaf").End();
    const auto wide = NrbfDecoder::Decode(shared.Bytes());
    ASSERT_FALSE(wide);
    EXPECT_EQ(wide.error().message, "the object graph expands to more than 1000000 values");

    // One long string referred to many times.
    B strings = B().Header()
                    .Record(RecordType::ArraySingleString)
                    .Int32(1)
                    .Int32(20)
                    .String(2, std::string(1000, 's'));
    // Nineteen references and the string itself make 20 uses of 1000 bytes, or 20,000 once
    // expanded, although the stream stores the text once. That passes the limit of 10,000 set
    // below.
    for (int i = 1; i < 20; ++i) {
        strings.Reference(2);
    }
    strings.End();
    const auto longText = NrbfDecoder::Decode(strings.Bytes(), ReaderLimits{64, 1'000'000, 10'000});
    ASSERT_FALSE(longText);
    EXPECT_EQ(longText.error().message, "the object graph expands to more than 10000 bytes of strings");

    // A stream longer than the reader accepts, whatever it holds; only its header is read first.
    const auto tooLong = NrbfDecoder::Decode(strings.Bytes(), ReaderLimits{64, 1'000'000, 16u << 20, 1'000});
    ASSERT_FALSE(tooLong);
    EXPECT_EQ(tooLong.error().ToString(),
              "offset 1000: the stream is longer than the 1000 bytes a reader accepts");
    // CheckHeader returns an error or nothing, so false here means that the header is good.
    EXPECT_FALSE(NrbfDecoder::CheckHeader(strings.Bytes()));
    // Zero is also the record type of a header, so this block gets past the first check and fails
    // at the version, offset 9.
    const std::vector<std::byte> zeros(NrbfDecoder::HeaderBytes);
    ASSERT_TRUE(NrbfDecoder::CheckHeader(zeros));
    EXPECT_EQ(NrbfDecoder::CheckHeader(zeros)->ToString(), "offset 9: unsupported format version 0.0");
}

} // namespace

/*
 * Checks the writer from three sides: exact bytes against stored streams, structure by decoding or
 * reading back what was written, and error messages for graphs that do not fit the registry. Tests
 * with C++ objects go through Schema, which holds the bindings. The others hand NrbfWriter an
 * NrbfObject built by name, which can express shapes the bound structs cannot. Results are tested
 * for success before they are dereferenced, so a failed write reports its error text.
 */
#include "engine/serialization/NrbfDecoder.h"
#include "engine/serialization/NrbfWriter.h"
#include "tests/serialization/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace {

using namespace Engine::Serialization;
using Sample::Fixture;
using Sample::SameBytes;

TEST(NrbfWriter, WritesTheSampleGraphByteForByte) {
    // Header, library, described classes then ClassWithId, enums in place with negative ids,
    // padded lists, a repeated string, a shared empty array, null runs, message end.
    Schema schema;
    // Registration comes before any write, since the schema learns the sample classes only here.
    Sample::Register(schema);
    const auto bytes = schema.Write(Sample::MakeStore());
    ASSERT_TRUE(bytes) << bytes.error().ToString();
    EXPECT_TRUE(SameBytes(*bytes, Fixture("sample_store.nrbf")));
}

// The list is x, two nulls, y and then nulls up to 300 elements. That gives a short run of 2 and a
// long one of at least 296, more than a one-byte count can hold.
TEST(NrbfWriter, WritesNullRunsOfEveryLength) {
    const TypeRegistry registry = Sample::NamesRegistry();
    NrbfList names;
    names.items.emplace_back("x");
    names.items.emplace_back();
    names.items.emplace_back();
    names.items.emplace_back("y");
    // Four items exist at this point, so resize appends 296 default values, which are nulls like
    // those from the empty emplace_back calls.
    names.items.resize(300);
    NrbfObject root("Sample.Data.Names");
    root.Set("names", std::move(names));
    const auto bytes = NrbfWriter(registry).Write(root);
    ASSERT_TRUE(bytes) << bytes.error().ToString();
    EXPECT_TRUE(SameBytes(*bytes, Fixture("sample_names.nrbf")));
}

// Without a capacity the expected array length follows a list growing from 0 to 4 and then
// doubling: 5 elements pass 4 and give 8, 33 pass 32 and give 64. A given capacity is used as it
// is, so 3 elements with capacity 10 give 10 slots, and an empty list with capacity 6 gives 6.
TEST(NrbfWriter, PadsItemsToTheCapacityOfAListFilledByAdd) {
    struct Case {
        std::size_t count;
        std::optional<std::int32_t> capacity;
        std::size_t expectedLength;
    };
    const Case cases[] = {{0, {}, 0},  {1, {}, 4},   {4, {}, 4},  {5, {}, 8},
                          {9, {}, 16}, {33, {}, 64}, {3, 10, 10}, {0, 6, 6}};
    const TypeRegistry registry = Sample::NamesRegistry();
    for (const Case& c : cases) {
        NrbfList names;
        for (std::size_t i = 0; i < c.count; ++i) {
            names.items.emplace_back("s");
        }
        names.capacity = c.capacity;
        NrbfObject root("Sample.Data.Names");
        root.Set("names", std::move(names));
        const auto bytes = NrbfWriter(registry).Write(root);
        ASSERT_TRUE(bytes) << bytes.error().ToString();
        // Decoding to raw nodes keeps the list's own fields visible, so the padded length of
        // _items can be told apart from the element count in _size.
        const auto decoded = NrbfDecoder::Decode(*bytes);
        ASSERT_TRUE(decoded) << decoded.error().ToString();
        const NrbfNode* list = decoded->Member("names");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Member("_items")->children.size(), c.expectedLength) << c.count << " elements";
        EXPECT_EQ(list->Member("_size")->primitive.AsInt32(), static_cast<std::int32_t>(c.count));
        // Each Add on a .NET list raises its version by one, so a list filled only by Add has a
        // version equal to its count.
        EXPECT_EQ(list->Member("_version")->primitive.AsInt32(), static_cast<std::int32_t>(c.count));
    }
}

// The first stage lists "red" twice. With StringReuse::Never both must appear in full, where the
// default may refer back to the first.
TEST(NrbfWriter, WritesEachStringOnItsOwnWhenAskedTo) {
    Schema schema;
    Sample::Register(schema);
    const auto bytes = schema.Write(Sample::MakeStore(), WriterOptions{StringReuse::Never});
    ASSERT_TRUE(bytes) << bytes.error().ToString();
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::size_t reds = 0;
    // The pattern is the length byte 3 followed by the text. The hex escape ends before 'r', which
    // is not a hex digit. Searching on from at + 1 moves past each match.
    for (auto at = text.find("\x03red"); at != std::string_view::npos; at = text.find("\x03red", at + 1)) {
        ++reds;
    }
    EXPECT_EQ(reds, 2u);
    // Reading back shows that dropping the reuse of strings changes the bytes but not the values.
    const auto back = schema.Read<Sample::Store>(*bytes);
    ASSERT_TRUE(back) << back.error().ToString();
    Sample::ExpectSampleStore(*back);
}

// Each case breaks one rule in an otherwise usable graph and names the error text it expects.
// Small cases start from a lone Entry object; those about strings, lists and nested objects edit
// one stage of the full sample graph.
TEST(NrbfWriter, RejectsGraphsTheRegistryDoesNotDescribe) {
    Schema schema;
    Sample::Register(schema);
    // Takes untyped values, so a case can put a text or a null where the class asks for an Int32.
    auto entry = [](NrbfValue value, NrbfValue type) {
        NrbfObject object("Sample.Data.Entry");
        object.Set("value", std::move(value));
        object.Set("type", std::move(type));
        return object;
    };
    // Turns the sample store into objects and walks to the first stage: container 1 is the
    // StageBox, and item 0 of its Data is the stage with levelId "1". The pointer reaches into
    // what result owns, so the edit is part of the returned graph.
    auto stage = [&](std::function<void(NrbfObject&)> change) {
        auto object = schema.ToObject(Sample::MakeStore());
        NrbfObject result = std::move(*object);
        NrbfObject* first = result.Find("dataContainers")
                                ->Get<NrbfList>()
                                ->items[1]
                                .Get<std::unique_ptr<NrbfObject>>()
                                ->get()
                                ->Find("Data")
                                ->Get<NrbfList>()
                                ->items[0]
                                .Get<std::unique_ptr<NrbfObject>>()
                                ->get();
        change(*first);
        return result;
    };
    // build runs only inside the loop, giving each case a new graph. message needs to be just a
    // part of the real error, so it can stop before a long type name ends.
    struct Case {
        std::string_view name;
        std::function<NrbfObject()> build;
        std::string_view message;
    };
    // The list cases rely on MakeStore: itemsId has three elements, so capacity 2 is too small,
    // and goalValues has two, so items[1] is its last.
    const Case cases[] = {
        {"unregistered root", [] { return NrbfObject("Sample.Data.Unknown"); },
         "the root is of class 'Sample.Data.Unknown', which is not registered"},
        {"abstract root", [] { return NrbfObject("Sample.Data.IBox"); },
         "the root is of abstract class 'Sample.Data.IBox'"},
        {"missing member",
         [] {
             NrbfObject object("Sample.Data.Entry");
             object.Set("value", 1);
             return object;
         },
         "object of class Sample.Data.Entry has no member 'type'"},
        {"extra member",
         [&] {
             // The entry is complete before the extra member is added, so a missing member cannot
             // be what gets reported.
             NrbfObject object = entry(1, 2);
             object.Set("colour", 3);
             return object;
         },
         "class Sample.Data.Entry has no member 'colour'"},
        {"wrong primitive", [&] { return entry("one", 2); },
         "member 'value' of Sample.Data.Entry must hold an Int32"},
        {"null enum", [&] { return entry(1, NrbfValue()); },
         "member 'type' of Sample.Data.Entry must hold an Int32 enum value"},
        {"null string", [&] { return stage([](NrbfObject& s) { s.Set("levelId", NrbfValue()); }); },
         "member 'levelId' of Sample.Data.Stage must hold a value, not null"},
        {"object of another class",
         [&] { return stage([](NrbfObject& s) { s.Set("bonus", NrbfObject("Sample.Data.StageBox")); }); },
         "member 'bonus' of Sample.Data.Stage is of class 'Sample.Data.StageBox', which is not a "
         "Sample.Data.Entry"},
        {"capacity below size",
         [&] { return stage([](NrbfObject& s) { s.Find("itemsId")->Get<NrbfList>()->capacity = 2; }); },
         "member 'itemsId' of Sample.Data.Stage has a capacity below its element count"},
        {"element of another kind",
         [&] {
             return stage(
                 [](NrbfObject& s) { s.Find("goalValues")->Get<NrbfList>()->items[1] = NrbfValue("20"); });
         },
         "element 1 of a System.Collections.Generic.List`1[[System.Int32"},
        {"null element",
         [&] {
             return stage([](NrbfObject& s) { s.Find("itemsId")->Get<NrbfList>()->items[0] = NrbfValue(); });
         },
         "element 0 of a System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
         "Culture=neutral, "
         "PublicKeyToken=b77a5c561934e089]] must be a value, not null"},
    };
    for (const Case& c : cases) {
        const auto bytes = NrbfWriter(schema.Registry()).Write(c.build());
        // A case that is accepted ends the test here, because there is no error to inspect; a
        // wrong message only records a failure and the loop goes on.
        ASSERT_FALSE(bytes) << c.name;
        EXPECT_NE(bytes.error().message.find(c.message), std::string::npos)
            << c.name << ": " << bytes.error().message;
    }
}

// Stray is a valid IBox in C++, so the store accepts it, but Register never binds it. The write
// has to fail and name the declared type, Sample.Data.IBox, instead of writing the object as its
// base.
TEST(NrbfWriter, RejectsAHeldObjectWhoseTypeIsNotBound) {
    struct Stray : Sample::IBox {};
    Schema schema;
    Sample::Register(schema);
    Sample::Store store;
    store.dataContainers.push_back(std::make_unique<Stray>());
    const auto bytes = schema.Write(store);
    ASSERT_FALSE(bytes);
    EXPECT_NE(bytes.error().message.find("held as Sample.Data.IBox, is not registered"), std::string::npos)
        << bytes.error().message;
}

} // namespace

/*
 * Supplies what the serialization tests share: stored streams to compare with, a byte comparison
 * that reports where two streams part, and a check of the whole sample graph. ExpectSampleStore
 * mirrors MakeStore value by value, so the two have to change together. NamesRegistry describes a
 * class without a C++ struct, for tests that build their NrbfObject by hand.
 */
#pragma once

#include "engine/serialization/Schema.h"
#include "tests/serialization/SampleSchema.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace Sample {

// The name is relative to the nrbf fixture folder. A missing file comes back empty from ReadFile,
// so it shows up as a length mismatch in SameBytes.
inline std::vector<std::byte> Fixture(const std::string& name) {
    return ReadFile(std::string(KORVANE_TEST_FIXTURES) + "/nrbf/" + name);
}

// Equal bytes, or the first offset where they differ.
inline ::testing::AssertionResult SameBytes(std::span<const std::byte> actual,
                                            std::span<const std::byte> expected) {
    // Only the shared length is scanned, so neither span is read past its end. With 01 02 against
    // 01 03 the message is "bytes differ at offset 1: 2 instead of 3".
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (actual[i] != expected[i]) {
            return ::testing::AssertionFailure()
                   << "bytes differ at offset " << i << ": " << std::to_integer<int>(actual[i])
                   << " instead of " << std::to_integer<int>(expected[i]);
        }
    }
    // Reached only when the shorter span is a prefix of the longer one, so the lengths are the
    // only difference left to report.
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size();
    }
    return ::testing::AssertionSuccess();
}

// The values of MakeStore(), whatever the stream they were read from.
inline void ExpectSampleStore(const Store& store) {
    // A failed ASSERT returns from this function only, and the calling test goes on. The size
    // checks guard the indexing below them.
    ASSERT_EQ(store.dataContainers.size(), 2u);
    // The cast checks the concrete class behind each IBox pointer: a wrong class or a null element
    // gives nullptr, caught by the ASSERT_NE lines before use.
    const auto* entries = dynamic_cast<const EntryBox*>(store.dataContainers[0].get());
    const auto* stages = dynamic_cast<const StageBox*>(store.dataContainers[1].get());
    ASSERT_NE(entries, nullptr);
    ASSERT_NE(stages, nullptr);
    ASSERT_EQ(entries->Data.size(), 3u);
    EXPECT_EQ(entries->Data[0].value, 3);
    EXPECT_EQ(entries->Data[0].type, Kind::Hint);
    EXPECT_EQ(entries->Data[1].value, 100);
    EXPECT_EQ(entries->Data[1].type, Kind::Undo);
    EXPECT_EQ(entries->Data[2].value, 7);
    EXPECT_EQ(entries->Data[2].type, Kind::Shuffle);
    ASSERT_EQ(stages->Data.size(), 2u);
    const Stage& first = stages->Data[0];
    EXPECT_EQ(first.levelId, "1");
    EXPECT_EQ(first.itemsTypeCount, 3);
    EXPECT_EQ(first.itemsId, (std::vector<std::string>{"red", "blue", "red"}));
    EXPECT_EQ(first.newItemsAfterLevel, std::vector<std::string>{"blue"});
    // Exact float comparison works here because 0.5 and 0.25 have exact binary forms.
    EXPECT_EQ(first.pigProbability, 0.5f);
    EXPECT_EQ(first.goalValues, (std::vector<std::int32_t>{10, 20}));
    EXPECT_TRUE(first.unlocked);
    ASSERT_NE(first.bonus, nullptr);
    EXPECT_EQ(first.bonus->value, 1);
    EXPECT_EQ(first.bonus->type, Kind::Shuffle);
    const Stage& second = stages->Data[1];
    EXPECT_EQ(second.levelId, "2");
    EXPECT_EQ(second.itemsTypeCount, 2);
    EXPECT_TRUE(second.itemsId.empty());
    EXPECT_TRUE(second.newItemsAfterLevel.empty());
    EXPECT_EQ(second.pigProbability, 0.25f);
    EXPECT_TRUE(second.goalValues.empty());
    EXPECT_FALSE(second.unlocked);
    EXPECT_EQ(second.bonus, nullptr);
}

// A registry with one class, Sample.Data.Names { names: List<string> with null elements }.
inline Engine::Serialization::TypeRegistry NamesRegistry() {
    using namespace Engine::Serialization;
    TypeRegistry registry;
    registry.AddClass(
        ClassDescriptor{"Sample.Data.Names", kLibrary, {{"names", MemberKind::StringList, {}}}, {}, false});
    return registry;
}

} // namespace Sample

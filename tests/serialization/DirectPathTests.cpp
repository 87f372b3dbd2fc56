// The direct reader and writer against the general ones: the same values and bytes where they take a stream,
// and the general path, with its messages, wherever they do not.

#include "tests/serialization/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Sample;

const Engine::Serialization::Schema& SampleSchema() {
    static Engine::Serialization::Schema schema;
    static const bool registered = (Register(schema), true);
    (void)registered;
    return schema;
}

TEST(DirectPath, TakesThePlainStreamAndWritesItsBytesBack) {
    const auto bytes = Fixture("sample_store.nrbf");
    const auto store = SampleSchema().ReadDirect<Store>(bytes);
    ASSERT_TRUE(store.has_value());
    ExpectSampleStore(*store);
    const auto written = SampleSchema().WriteDirect(*store);
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(SameBytes(*written, bytes));
    EXPECT_TRUE(SameBytes(*written, *SampleSchema().WriteGeneral(*store)));
}

// Other layouts of the same graph are for the general reader, which still reads them.
TEST(DirectPath, LeavesOtherLayoutsToTheGeneralReader) {
    const auto bytes = Fixture("variant_store.nrbf");
    EXPECT_FALSE(SampleSchema().ReadDirect<Store>(bytes).has_value());
    const auto store = SampleSchema().Read<Store>(bytes);
    ASSERT_TRUE(store.has_value()) << store.error().message;
}

// Damaged streams get the general reader's message whatever the direct reader made of them.
TEST(DirectPath, DamagedStreamsGetTheGeneralReadersMessage) {
    const auto bytes = Fixture("sample_store.nrbf");
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        auto damaged = bytes;
        damaged[at] = static_cast<std::byte>(std::to_integer<int>(damaged[at]) ^ 0x5A);
        const auto direct = SampleSchema().ReadDirect<Store>(damaged);
        const auto general = SampleSchema().ReadGeneral<Store>(damaged);
        const auto read = SampleSchema().Read<Store>(damaged);
        if (direct) {
            ASSERT_TRUE(general.has_value()) << "byte " << at << ": " << general.error().message;
            EXPECT_TRUE(
                SameBytes(*SampleSchema().WriteGeneral(*direct), *SampleSchema().WriteGeneral(*general)))
                << "byte " << at;
        } else if (!general) {
            ASSERT_FALSE(read.has_value());
            EXPECT_EQ(read.error().message, general.error().message) << "byte " << at;
            EXPECT_EQ(read.error().offset, general.error().offset) << "byte " << at;
        }
    }
}

} // namespace

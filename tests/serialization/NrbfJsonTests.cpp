/*
 * Decodes the variant fixture without a type registry and checks the JSON made from the resulting
 * tree. Class, member and library names are expected as the stream records them, while lists
 * appear as plain items.
 */
#include "engine/serialization/NrbfDecoder.h"
#include "engine/serialization/NrbfJson.h"
#include "tests/serialization/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine::Serialization;

TEST(NrbfJson, ShowsClassesMembersInRecordOrderAndListsByTheirItems) {
    const auto root = NrbfDecoder::Decode(Sample::Fixture("variant_store.nrbf"));
    ASSERT_TRUE(root) << root.error().ToString();
    const nlohmann::ordered_json json = NrbfJson::ToJson(*root);
    EXPECT_EQ(json["class"], "Sample.Data.Store");
    const auto& boxes = json["members"]["dataContainers"]["items"];
    ASSERT_EQ(boxes.size(), 2u);
    const auto& entry = boxes[0]["members"]["Data"]["items"][0];
    // Needs ordered_json: a sorting JSON type would put the type member before the value member.
    EXPECT_EQ(entry["members"].begin().key(), "DataHelper`1+value");
    EXPECT_EQ(entry["members"]["DataHelper`1+value"], 3);
    EXPECT_EQ(entry["members"]["DataHelper`1+type"]["class"], "Sample.Data.Legacy.KindV2");
    EXPECT_EQ(entry["members"]["DataHelper`1+type"]["library"], "Legacy, Version=1.0.0.0");
    const auto& stage = boxes[1]["members"]["Data"]["items"][0]["members"];
    // Only the list's live items are expected here, without its spare slots.
    EXPECT_EQ(stage["itemsId"]["items"], (nlohmann::ordered_json{"red", "blue", "red"}));
    EXPECT_EQ(stage["goalValues"]["items"], (nlohmann::ordered_json{10, 20}));
    EXPECT_EQ(stage["pigProbability"], 0.5);
    // A null member is shown as JSON null.
    EXPECT_EQ(boxes[1]["members"]["Data"]["items"][1]["members"]["bonus"], nullptr);
}

} // namespace

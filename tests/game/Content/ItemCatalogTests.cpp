/*
 * Follows the item catalog from its description files to a body in the world. The first tests
 * parse the files in the items folder, measure the meshes they build and check the parser's error
 * texts; they need no running app. The last one registers the templates in a headless app, drops
 * an apple on a floor and probes it with rays. The folder is scanned, so a new item file is
 * covered without touching this code.
 */
#include "game/Content/Items/ItemDescription.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error of its own; it is left to the
// parser to reject it.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every kind of the catalog builds into a solid that is easy to tap: big enough, but never larger than a
// holder cell can show.
TEST(ItemCatalog, EveryKindBuildsATappableModel) {
    const fs::path folder = fs::path(KORVANE_RESOURCES_DIR) / "Models" / "ItemsForLevel";
    std::set<std::string> keys;
    // The order of a directory scan is unspecified, and no check here depends on it. Each entry is
    // taken for a description, so a stray file in the folder stops the test.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto item = Content::ItemDescription::Parse(ReadAll(entry.path()));
        // Has to be an ASSERT: the lines below read the item, which does not exist after a failed
        // parse.
        ASSERT_TRUE(item) << entry.path() << ": " << item.error();
        EXPECT_EQ(item->key, entry.path().stem().string()) << "the file is named after its kind";
        keys.insert(item->key);
        const Engine::Mesh mesh = item->BuildMesh();
        ASSERT_FALSE(mesh.Empty()) << item->key;
        const Engine::Vector3 size = mesh.GetBounds().Max() - mesh.GetBounds().Min();
        // Only the longest side of the bounding box counts, so a thin item measuring 1.2 by 0.1 by
        // 0.1 passes.
        const float longest = std::max({size.x, size.y, size.z});
        EXPECT_GE(longest, 0.55F) << item->key << " is too small to tap";
        EXPECT_LE(longest, 1.25F) << item->key << " is too large for a cell";
    }
    // A lower bound, so the catalog may grow. The set counts a repeated key once.
    EXPECT_GE(keys.size(), 42U);
    // The gold coin of the piggy bank, and the four kinds of the ball achievement.
    for (const char* required :
         {"star_gold_coin_round", "Ball_01", "Ball_02", "Basketball_01", "RugbyBall_01"}) {
        EXPECT_TRUE(keys.contains(required)) << required;
    }
}

TEST(ItemCatalog, AMalformedDescriptionSaysWhy) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {"{", "parse"},
        {R"({"key": "x", "parts": []})", "at least one part"},
        {R"({"key": "x", "parts": [{"primitive": "blob", "size": [1,1,1]}]})", "unknown primitive"},
        {R"({"key": "x", "parts": [{"primitive": "extrude", "size": [1,1,1], "outline": "zigzag"}]})",
         "unknown outline"},
        {R"({"key": "x", "parts": [{"primitive": "box", "size": [1,1,1], "color": "red"}]})", "#RRGGBB"},
    };
    for (const auto& c : cases) {
        const auto item = Content::ItemDescription::Parse(c.json);
        ASSERT_FALSE(item) << c.json;
        // The reason is looked up as a part of the message, so its wording may change around that
        // fragment.
        EXPECT_NE(item.error().find(c.reason), std::string::npos) << item.error();
    }
}

} // namespace

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/Content/Items/ItemTemplates.h"
#include "game/GameLogic/Model.h"
#include "tests/support/HeadlessApp.h"

namespace {

class ItemTemplates : public TestSupport::HeadlessAppTest {};

TEST_F(ItemTemplates, AnItemIsATappableBodyOnTheFieldLayer) {
    // Registering comes first because the load below finds the apple's template by its path. The
    // result is the number of templates registered.
    ASSERT_GE(Content::RegisterItemTemplates(app->GetResources()), 42);
    Engine::GameObject& floor = Engine::GameObject::Create("floor");
    floor.GetTransform().SetPosition({0, -0.5F, 0});
    // One unit thick and centred at -0.5, so the floor's top lies at height 0, which the height
    // checks below rely on.
    floor.AddComponent<Engine::BoxCollider>().SetSize({10, 1, 10});
    const auto source = Engine::Resources::Load<Engine::Template>("Models/ItemsForLevel/Apple_01");
    ASSERT_TRUE(source);
    Engine::GameObject& apple =
        Engine::Resources::Instantiate(*source, {0, 3, 0}, Engine::IdentityRotation());
    EXPECT_EQ(apple.Layer(), Content::FieldItemLayer);
    ASSERT_NE(apple.GetComponent<GameLogic::Model>(), nullptr);
    EXPECT_EQ(apple.GetComponent<GameLogic::Model>()->key, "Apple_01");
    // 120 frames are two seconds, enough to fall from height 3 and come to rest.
    Step(120);
    EXPECT_LT(apple.GetTransform().Position().y, 1.0F) << "it falls onto the floor";
    EXPECT_GT(apple.GetTransform().Position().y, 0.0F) << "and stays on it";
    Engine::RaycastHit hit;
    const Engine::Ray down{{0, 10, 0}, {0, -1, 0}};
    // The mask has one bit per layer. The ray starts at height 10 and is 20 long, so it reaches
    // past the floor, and the mask alone decides what it can hit.
    ASSERT_TRUE(Engine::Physics::Raycast(down, 20.0F, 1 << Content::FieldItemLayer, hit));
    EXPECT_EQ(hit.gameObject, &apple);
    // Layer 0 is where the floor was left. The apple lies in between on the same line, so hitting
    // the floor proves that the mask skipped it.
    ASSERT_TRUE(Engine::Physics::Raycast(down, 20.0F, 1 << 0, hit));
    EXPECT_EQ(hit.gameObject, &floor) << "another layer's ray passes through the item";
}

} // namespace

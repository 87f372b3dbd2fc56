/*
 * Runs the game factory on levels held in memory and watches items appear frame by frame. Tables
 * stands in for both database interfaces; the fixture hands the factory the addresses of its own
 * tables, assets and piggy bank. A test adds a level, calls CreateItems and steps: the first kind
 * is there at once, and each further frame brings another. ClearModels ends a level, including
 * spawning still under way, so tests call it before starting the next one.
 */
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/AssetManagement/AssetProvider.h"
#include "game/Content/Items/ItemTemplates.h"
#include "game/Factory/GameFactory.h"
#include "game/GameLogic/Model.h"
#include "game/GameLogic/ShakeDetector.h"
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/Services/PiggyBank/PiggyBankService.h"
#include "tests/support/HeadlessApp.h"

#include <cmath>
#include <gmock/gmock.h>
#include <set>
#include <stdexcept>

namespace {

using GoogleSheets::GoogleSheetsSettings::LevelParams;
using namespace Services::DataManagementService;

// The game tables of these tests: only their levels are ever read.
class Tables final : public IConfigDatabaseProvider, public IGlobalDatabaseService {
public:
    void Add(std::string level, int kinds, std::vector<std::string> itemsId, float pigProbability) {
        // Each record has its own allocation, so the plain pointers kept in the level table stay
        // valid when the vector grows. The reference to the new element is used only until this
        // method ends.
        auto& row = _rows.emplace_back(std::make_unique<LevelParams>());
        row->levelId = level;
        row->itemsTypeCount = kinds;
        row->itemsId = std::move(itemsId);
        row->pigProbability = pigProbability;
        // Adding a level name again points the table at the new record; the earlier one stays
        // owned by the vector.
        _levels[level] = row.get();
    }

    [[nodiscard]] const LevelTable& LevelDates() const override { return _levels; }
    [[nodiscard]] const std::vector<GoogleSheets::GoogleSheetsSettings::AchievementsParams>&
    AchievementsConfig() const override {
        // Throwing makes an unexpected read show up at once, where an empty list could pass for
        // real data.
        throw std::logic_error("not in these tables");
    }
    [[nodiscard]] const std::vector<GoogleSheets::GoogleSheetsSettings::StarsRewardParams>&
    StarsRewardConfig() const override {
        throw std::logic_error("not in these tables");
    }

    void Initialization() override {}
    [[nodiscard]] IConfigDatabaseProvider& ConfigDatabase() const override {
        // The interface asks for a changeable reference from a const method. The cast is valid as
        // long as the object itself is not const, which holds for the fixture's member.
        return const_cast<Tables&>(*this);
    }
    [[nodiscard]] IUserDatabaseProvider& UserDatabase() const override {
        throw std::logic_error("no progress");
    }
    [[nodiscard]] IContainer& GetConfigContainer(std::type_index, ContainerTest) const override {
        throw std::logic_error("no containers");
    }
    [[nodiscard]] IContainer& GetUserContainer(std::type_index, ContainerTest) const override {
        throw std::logic_error("no containers");
    }
    [[nodiscard]] bool ShowNewItemsWindow(std::string_view) const override { return false; }

private:
    std::vector<std::unique_ptr<LevelParams>> _rows;
    LevelTable _levels;
};

// Every kind of the catalog but the gold coin, in name order.
std::vector<std::string> CatalogKinds(std::size_t count) {
    std::vector<std::string> kinds;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(KORVANE_RESOURCES_DIR) / "Models" / "ItemsForLevel")) {
        // The coin is left out because a level gets it through its pig probability; listed as an
        // ordinary kind, it would upset the counts of distinct kinds.
        if (entry.path().stem() != "star_gold_coin_round") {
            kinds.push_back(entry.path().stem().string());
        }
    }
    // Sorted so that a given count picks the same kinds on each machine, whatever order the scan
    // had.
    std::sort(kinds.begin(), kinds.end());
    // The count must not exceed the kinds found, since resize would fill up with empty names. The
    // largest asked for here is 25.
    kinds.resize(count);
    return kinds;
}

class GameFactoryTest : public TestSupport::HeadlessAppTest {
protected:
    GameFactoryTest() {
        Content::RegisterItemTemplates(app->GetResources());
        // Fixes the random choices, so a failing run can be repeated.
        Engine::Random::InitState(11);
        using Services::ServicePtr;
        factory = std::make_unique<Factory::GameFactory>(
            ServicePtr<AssetManagement::IAssets>(&assets), ServicePtr<IGlobalDatabaseService>(&tables),
            ServicePtr<Services::PiggyBank::IPiggyBankService>(&piggyBank));
        factory->Initialization();
    }
    void TearDown() override {
        // Fixture members outlive TearDown, so the factory is released by hand while the app still
        // exists.
        factory.reset();
        HeadlessAppTest::TearDown();
    }

    // Counts the models in the world and not in the factory's list, so an item the factory has
    // lost track of is noticed as well.
    [[nodiscard]] std::size_t ItemsInWorld() { return World().FindObjectsOfType<GameLogic::Model>().size(); }

    Tables tables;
    AssetManagement::AssetProvider assets;
    // Takes the address of tables, which is declared earlier and therefore already built. The
    // factory is declared last because it points to all the members above it.
    Services::PiggyBank::PiggyBankService piggyBank{Services::ServicePtr<IGlobalDatabaseService>(&tables)};
    std::unique_ptr<Factory::GameFactory> factory;
};

TEST_F(GameFactoryTest, ALevelSpawnsThreeOfEachKindOneKindAFrameFromHeightsThatGrowWithItsKinds) {
    // Probabilities are just 0 or 1, so chance does not decide whether coins come. Level 3 expects
    // 6 kinds, its 5 and the coin; level 6 asks for 5 kinds but lists 4, and nothing at all
    // spawns, not even the coin.
    const struct {
        const char* level;
        int kinds;
        std::size_t listed;
        float pigProbability;
        std::size_t expectedKinds; // coins included
        int highest;
    } cases[] = {
        {"1", 4, 6, 0.0F, 4, 4}, {"2", 5, 8, 0.0F, 5, 4},    {"3", 5, 8, 1.0F, 6, 5},
        {"4", 7, 7, 0.0F, 7, 6}, {"5", 20, 25, 0.0F, 20, 9}, {"6", 5, 4, 1.0F, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        tables.Add(c.level, c.kinds, CatalogKinds(c.listed), c.pigProbability);
        factory->ClearModels();
        // Lets the cleared objects leave the world before the next level is counted.
        Step();
        factory->CreateItems(c.level);
        std::set<std::string> kinds;
        // Goes two frames past the last kind to show that spawning stops.
        for (std::size_t frame = 1; frame <= c.expectedKinds + 2; ++frame) {
            // For level 1 with its 4 kinds this gives 3, 6, 9, 12, and then 12 twice more.
            const std::size_t expected = 3 * std::min(frame, c.expectedKinds);
            ASSERT_EQ(factory->AllModels().size(), expected) << "frame " << frame;
            // The kind spawned last has had one physics step at most: it is about where it was dropped from.
            const auto& models = factory->AllModels();
            // Looks at the last three models only. The size is unsigned, so subtracting 3 from an
            // empty list would wrap around to a huge index; level 6 takes the zero branch.
            for (std::size_t i = models.size() >= 3 ? models.size() - 3 : 0; i < models.size(); ++i) {
                const Engine::Vector3 at = models[i]->GetTransform().Position();
                // Rounding recovers the drop height, as the fall within one step stays below the
                // 0.1 allowed.
                const float height = std::round(at.y);
                EXPECT_NEAR(at.y, height, 0.1F) << "a whole height";
                EXPECT_GE(height, 2.0F);
                EXPECT_LE(height, static_cast<float>(c.highest));
                EXPECT_TRUE(at.x >= -3.0F && at.x <= 3.0F && at.z >= -3.0F && at.z <= 6.5F);
                EXPECT_EQ(models[i]->key, models[models.size() - 1]->key) << "three of one kind a frame";
                EXPECT_EQ(&models[i]->GetTransform().Parent()->GetGameObject(),
                          factory->ObjectsContainer().Get());
            }
            if (!models.empty()) {
                // The two extra frames insert the last kind again, which the set ignores.
                kinds.insert(models.back()->key);
            }
            Step();
        }
        EXPECT_EQ(kinds.size(), c.expectedKinds) << "distinct kinds";
        EXPECT_EQ(ItemsInWorld(), 3 * c.expectedKinds);
        // An exact comparison is fine because the table holds exactly 0 or 1. The second condition
        // keeps back() from being called on the empty list of level 6.
        if (c.pigProbability == 1.0F && c.expectedKinds > 0) {
            EXPECT_EQ(factory->AllModels().back()->key, "star_gold_coin_round") << "the coin kind comes last";
            // The last and the third from last are coins, and the loop above has shown that the
            // last three share one kind.
            EXPECT_EQ(factory->AllModels()[factory->AllModels().size() - 3]->key, "star_gold_coin_round");
        }
    }
    EXPECT_THROW(factory->CreateItems("404"), std::out_of_range) << "a level without a record spawns nothing";
}

TEST_F(GameFactoryTest, TheContainerShakesItsItemsAndANewLevelStopsTheSpawningOfTheOneBefore) {
    tables.Add("1", 20, CatalogKinds(20), 0.0F);
    tables.Add("2", 4, CatalogKinds(4), 0.0F);
    factory->CreateItems("1");
    ASSERT_TRUE(factory->ObjectsContainer());
    EXPECT_EQ(factory->ObjectsContainer()->Name(), "ObjectsContainer");
    EXPECT_NE(factory->ObjectsContainer()->GetComponent<GameLogic::ShakeDetector>(), nullptr);
    // Three frames into a level of 20 kinds, so most of them are still waiting to spawn.
    Step(3);
    // The reference turns false once its object is destroyed, which is how the old container's end
    // is seen below.
    const Engine::Ref<Engine::GameObject> firstContainer = factory->ObjectsContainer();
    // A restart clears the board, then spawns the level again.
    factory->ClearModels();
    factory->CreateItems("2");
    // Twice as many frames as the first level has kinds, so any spawning left over from it would
    // have shown up in the counts.
    Step(40);
    EXPECT_FALSE(firstContainer) << "the old container went with the board";
    // Four kinds, three of each.
    EXPECT_EQ(factory->AllModels().size(), 12U);
    EXPECT_EQ(ItemsInWorld(), 12U) << "nothing of the first level spawned afterwards";
    // Leaving the level mid-spawn leaves nothing behind either.
    factory->CreateItems("1");
    Step(2);
    factory->ClearModels();
    Step(40);
    EXPECT_EQ(ItemsInWorld(), 0U);
    EXPECT_FALSE(factory->ObjectsContainer());
}

} // namespace

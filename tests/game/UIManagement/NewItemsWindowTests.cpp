/*
 * Follows the new-items window from its opening to a won level, and checks the item counts that
 * make the win possible. The first test enters the level, waits through the window's stages, taps
 * play, watches the items leave their stands, then clears the field and replays. The second skips
 * the window and calls the items service directly, in three orders of spawning and copying. Both
 * rest on one rule: the items of each kind come in multiples of three, or some could never be
 * matched. The helpers read the live scene, so their answers depend on the frames stepped before.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GameLogic/NewItemsModelHolder.h"
#include "game/Services/DailyRewardService/DailyRewardPrefs.h"
#include "game/Services/GameLogic.h"
#include "game/UIManagement/UIWindows/Windows/EscapeButtonListener.h"
#include "game/UIManagement/WaitingScreen/IWaitingScreenService.h"
#include "tests/game/support/LevelTest.h"

#include <gmock/gmock.h>
#include <map>

namespace {

using testing::Each;
using testing::ElementsAre;
using UIManagement::GameWindows::NewItemsWindow;
using Stage = NewItemsWindow::Stage;

class NewItemsTest : public TestSupport::LevelTest {
protected:
    // Level 4 brings two new kinds among its four.
    static constexpr int TwoNewKindsLevel = 4;

    // Starts the level without passing its new-items window.
    void EnterLevel(int level) {
        // The state is entered without a level number, so the progress must name the level first.
        Progress().SetCurrentLevel(level);
        Machine().Enter<States::GameLoopState>();
        StepUntilSpawned();
    }

    // Gives up after 600 frames or as soon as the window is gone. The asserts return from this
    // helper only, so the calling test goes on after a failure here.
    void StepUntilStage(Stage stage) {
        StepUntilNewItemsOpen();
        for (int frame = 0; frame < 600 && NewItems() && NewItems()->CurrentStage() != stage; ++frame) {
            Step();
        }
        ASSERT_TRUE(NewItems());
        ASSERT_EQ(NewItems()->CurrentStage(), stage);
    }

    // How many items of each kind there are in the scene, wherever they are; each must be an item of the
    // level.
    [[nodiscard]] std::map<std::string, int> CountsByKind() {
        std::map<std::string, int> counts;
        const auto& level = Items().AllModels();
        for (GameLogic::Model* model : World().FindObjectsOfType<GameLogic::Model>()) {
            // An item marked for destruction can still turn up in the search; counting it would
            // upset the threes.
            if (!model->GetGameObject().IsDestroyPending()) {
                ++counts[model->key];
                EXPECT_NE(std::find(level.begin(), level.end(), ModelRef(*model)), level.end())
                    << "a " << model->key << " that is not an item of the level";
            }
        }
        return counts;
    }

    // A kind may have three, six or more items; four would leave a remainder of 1 and fail. An
    // empty scene passes, as there is nothing to loop over.
    void ExpectEveryKindInThrees() {
        for (const auto& [kind, count] : CountsByKind()) {
            EXPECT_EQ(count % 3, 0) << count << " of " << kind;
        }
    }

    // Matches every item of the level, three of a kind at a time, as taps would.
    void ClearTheField() {
        for (const std::string& kind : Kinds()) {
            for (int copy = 0; copy < 3; ++copy) {
                // The three copies go in within one frame; the 30 frames after them let the match
                // play out before the next kind arrives.
                Collector().Add(FreeItem(kind));
            }
            Step(30);
        }
    }

    // Looks at the direct parent only. An item without a parent counts as off the stand.
    [[nodiscard]] static bool OnAStand(const GameLogic::Model& model) {
        const Engine::Transform* stand = model.GetTransform().Parent();
        return stand && stand->GetGameObject().GetComponent<GameLogic::NewItemsModelHolder>();
    }
};

TEST_F(NewItemsTest, TwoNewKindsTurnOnTwoStandsAndDropOneAfterTheOtherIntoALevelThatCanBeCleared) {
    // The daily reward window was seen before: it does not stand between the cleared field and the win.
    Engine::PlayerPrefs::SetString(Services::DailyRewardService::DailyRewardPrefs::FirstTimeShowKey,
                                   Services::DailyRewardService::DailyRewardPrefs::Shown);
    StartFirstLevel();
    // The back key as the lobby sets it up.
    Engine::GameObject::Create("EscapeButtonListener")
        .AddComponent<UIManagement::UIWindows::Windows::EscapeButtonListener>()
        .Construct(Registry().Single<UIManagement::UIWindows::IWindowsService>(),
                   Registry().Single<UIManagement::WaitingScreen::IWaitingScreenService>());
    EnterLevel(TwoNewKindsLevel);

    StepUntilStage(Stage::Placing);
    NewItemsWindow& window = *NewItems();
    EXPECT_EQ(window.GetGameObject().Name(), "NewItemsWindow");
    std::vector<bool> shown;
    for (const auto& folder : window.folders) {
        shown.push_back(folder->GetGameObject().ActiveSelf());
    }
    // Six stands exist and two kinds are new, so the first two are on. ElementsAre checks the
    // order as well as the values.
    EXPECT_THAT(shown, ElementsAre(true, true, false, false, false, false));
    std::vector<std::string> keys;
    for (const ModelRef& model : window.Models()) {
        keys.push_back(model->key);
    }
    EXPECT_THAT(keys, ElementsAre("Donut_01", "Cupcake_01"));
    EXPECT_FALSE(window.playButton->button->Interactable());

    platform->InjectKeyPress(Engine::KeyCode::Escape);
    Step(2);
    EXPECT_EQ(window.CurrentStage(), Stage::Placing)
        << "the back key does nothing while the items are placed";

    StepUntilStage(Stage::Ready);
    // On the stands the items are kinematic, so gravity does not pull them off, and they sit on a
    // layer of their own. The checks after the drop expect both to be reversed.
    for (const ModelRef& model : window.Models()) {
        EXPECT_TRUE(OnAStand(*model));
        EXPECT_EQ(model->GetGameObject().Layer(), GameLogic::Model::NewItemsLayer);
        EXPECT_TRUE(model->GetComponent<Engine::Rigidbody>()->IsKinematic());
    }
    EXPECT_TRUE(window.playButton->button->Interactable());

    // A copy, because the window closes during the loop below and its own list must not be read
    // after that.
    const std::vector<ModelRef> dropped = window.Models();
    TapButton(*window.playButton->button);
    // Holds the first frame at which each item was seen off its stand, and -1 until then. With
    // leaves at frames 10 and 25 it ends as 10, 25; a second item that never left would stay at -1
    // and fail the order check.
    std::vector<int> leftAt(dropped.size(), -1);
    for (int frame = 0; frame < 120 && NewItems(); ++frame) {
        for (std::size_t i = 0; i < dropped.size(); ++i) {
            if (leftAt[i] < 0 && !OnAStand(*dropped[i])) {
                leftAt[i] = frame;
            }
        }
        Step();
    }
    EXPECT_FALSE(NewItems()) << "the window closes once the items have dropped";
    ASSERT_GE(leftAt[0], 0);
    EXPECT_GT(leftAt[1], leftAt[0]) << "the second item drops after the first";

    Step(120);
    for (const ModelRef& model : dropped) {
        // The reference is tested before use: an item destroyed during the drop would otherwise be
        // dereferenced.
        ASSERT_TRUE(model);
        EXPECT_EQ(model->GetGameObject().Layer(), GameLogic::Model::FieldLayer);
        EXPECT_GT(model->GetTransform().Position().y, -0.5F) << "it lies on the field";
        EXPECT_FALSE(model->GetComponent<Engine::Rigidbody>()->IsKinematic());
    }
    EXPECT_TRUE(Items().NewModels().empty());
    EXPECT_EQ(CountsByKind().size(), 4U);
    ExpectEveryKindInThrees();

    ClearTheField();
    Step(60);
    // The list is read through the concrete class; the reference cast throws std::bad_cast if the
    // service is of another type.
    EXPECT_TRUE(dynamic_cast<Services::GameLogic&>(Logic()).GameModels().empty()) << "every item was matched";
    EXPECT_TRUE(Collector().CollectedModels().empty());
    // Levels count from 1 and their map entries from 0, so level 4 is read at index 3.
    EXPECT_GT(Progress().LevelMapDates().at(TwoNewKindsLevel - 1).starsCount, 0) << "the level was won";

    // Shown once per level: a replay brings no window, and three of each kind again.
    EnterLevel(TwoNewKindsLevel);
    Step(60);
    EXPECT_FALSE(NewItems());
    EXPECT_THAT(CountsByKind(), Each(testing::Pair(testing::_, 3)));
}

// Whenever the window takes its copies: after the kind has spawned (a copy from the field), before it has
// (the spawning leaves one out), or for a kind the level does not hold (two more join it on the field).
TEST_F(NewItemsTest, TheCopiesShownAreItemsOfTheLevelAndEveryKindStaysInThrees) {
    StartFirstLevel();
    // heapLevel fills the field and shownLevel picks the copies. They differ only in the last row,
    // where level 2 is on the field and the new kinds come from level 4.
    const struct {
        const char* name;
        const char* heapLevel;
        const char* shownLevel;
        bool spawnFirst;
    } cases[] = {
        {"after spawning", "4", "4", true},
        {"before spawning", "54", "54", false},
        {"kinds the level lacks", "2", "4", true},
    };
    std::vector<Engine::Ref<Engine::Transform>> folders;
    for (int i = 0; i < 6; ++i) {
        folders.emplace_back(Engine::GameObject::Create("Place").GetTransform());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The step lets the cleared items go before the next row creates its own, so that they do
        // not enter its counts.
        Logic().ClearModels();
        Step();
        log.Clear();
        Items().CreateItems(c.heapLevel);
        if (c.spawnFirst) {
            StepUntilSpawned();
        }
        Items().CreateNewItems(c.shownLevel, folders);
        // Needed in each row: it waits for the whole spawning when the copies came first, and for
        // late additions otherwise.
        StepUntilSpawned();
        Step();
        ASSERT_EQ(Items().NewModels().size(), 2U);
        for (const ModelRef& shown : Items().NewModels()) {
            const auto& all = Items().AllModels();
            EXPECT_NE(std::find(all.begin(), all.end(), shown), all.end())
                << shown->key << " is not a level item";
        }
        ExpectEveryKindInThrees();
        // Each row expects exactly two new models, so this row's are dropped before the next one
        // starts.
        Items().ClearNewModels();
    }
}

} // namespace

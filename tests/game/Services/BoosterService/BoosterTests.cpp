/*
 * Plays real levels to check the three boosters, undo, auto-collect and shuffle, from their
 * services up to their HUD buttons. Tests write a row as letters, where A is the level's first
 * kind; Tap collects such items, and Keys turns the expected letters into item keys for
 * comparison. The kinds belong to the level being played, so they are read again after each
 * PlayLevel. Most tests compare stock, row and achievement progress before and after a use, and
 * step frames where the result arrives later.
 */
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameLogic/Hud/BoosterHud.h"
#include "game/GameLogic/Hud/Hud.h"
#include "game/Services/BoosterService/IAutoCollectBooster.h"
#include "game/Services/BoosterService/IShuffleBooster.h"
#include "game/Services/BoosterService/IUndoBooster.h"
#include "game/States/LoadLevelState.h"
#include "game/States/LobbyState.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/Tools/SetCurrentObject/ShopPanel.h"
#include "game/UIManagement/GameWindows/Market/ShopPanelSwitcher.h"
#include "game/UIManagement/GameWindows/MarketWindow.h"
#include "tests/game/support/LevelTest.h"

#include <gmock/gmock.h>
#include <map>

namespace {

using Services::DataManagementService::AchievementsType;
using Services::DataManagementService::BoosterType;
using testing::ElementsAreArray;

// Level 19: seven kinds and no coin, so that a row can hold six different kinds with one cell to spare.
class Boosters : public TestSupport::LevelTest {
protected:
    static constexpr int SevenKinds = 19;

    // Must run before Tap, Kind or Keys, which look up the kinds filled here. The assertion ends
    // only this helper, not the test that called it.
    void Start() {
        StartFirstLevel();
        PlayLevel(SevenKinds);
        Logic().SetCurTimer(100.0F);
        kinds = Kinds();
        ASSERT_EQ(kinds.size(), 7U);
    }
    // Takes one free item for each letter, in order, without stepping a frame between them.
    void Tap(const std::string& letters) {
        for (const char letter : letters) {
            Collector().Add(FreeItem(Kind(letter)));
        }
    }
    // 'A' gives index 0 and 'C' index 2; a letter beyond the level's kinds makes at() throw.
    [[nodiscard]] std::string Kind(char letter) const {
        return kinds.at(static_cast<std::size_t>(letter - 'A'));
    }
    [[nodiscard]] std::vector<std::string> Keys(const std::string& letters) const {
        std::vector<std::string> keys;
        for (const char letter : letters) {
            keys.push_back(Kind(letter));
        }
        return keys;
    }
    [[nodiscard]] static int Stock(BoosterType type) { return Progress().GetBoosterCount(type); }
    [[nodiscard]] static Services::BoosterService::IUndoBooster& Undo() {
        return *Registry().Single<Services::BoosterService::IUndoBooster>();
    }
    [[nodiscard]] static Services::BoosterService::IAutoCollectBooster& AutoCollect() {
        return *Registry().Single<Services::BoosterService::IAutoCollectBooster>();
    }
    [[nodiscard]] static Services::BoosterService::IShuffleBooster& Shuffle() {
        return *Registry().Single<Services::BoosterService::IShuffleBooster>();
    }
    [[nodiscard]] static GameLogic::Hud& TheHud() { return *Engine::FindObjectOfType<GameLogic::Hud>(); }
    // A press of the booster's button, as the engine's button reports a click.
    static void Press(const Engine::Ref<GameLogic::BoosterHud>& booster) {
        booster->button->button->onClick.Raise();
    }

    // The achievement's progress, which a use of the auto-collect or the shuffle feeds.
    [[nodiscard]] static int Progressed(AchievementsType type) {
        for (const auto& record : Progress().AchievementsDates()) {
            if (record.type == type) {
                return record.value;
            }
        }
        // Tells a missing record from one whose progress is still zero.
        return -1;
    }

    std::vector<std::string> kinds;
};

// Each case plays a fresh board, collects the letters and undoes the given number of times. ABC
// with two undos gives back C, then B, and leaves A; BAB gives back the second B and leaves BA.
TEST_F(Boosters, UndoReturnsTheLastItemTakenWhereverItStandsAndSpendsOne) {
    const struct {
        const char* taps;
        int undos;
        const char* returned; // in the order the undos return them
        const char* row;
    } cases[] = {
        {"AB", 1, "B", "A"},
        {"BAB", 1, "B", "BA"},
        {"ABC", 2, "CB", "A"},
        {"", 1, "", ""},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taps);
        PlayLevel(SevenKinds);
        kinds = Kinds();
        Tap(c.taps);
        // Two are added so that the stock covers the case with two undos. The cast to a reference
        // throws if the progress object does not offer this interface.
        dynamic_cast<Services::DataManagementService::IIncreaseCurrency&>(Progress())
            .IncreaseBooster(BoosterType::Undo, 2);
        const int stock = Stock(BoosterType::Undo);
        for (int i = 0; i < c.undos; ++i) {
            // Read before the undo, which takes this item out of the row.
            const ModelRef last = Collector().ReturnLastModelInQueue();
            Undo().UseBooster();
            // In the case without taps, returned is empty, so there is no item to inspect and the
            // row and stock checks alone apply.
            if (i < static_cast<int>(std::string(c.returned).size())) {
                ASSERT_TRUE(last);
                EXPECT_EQ(last->key, Kind(c.returned[i]));
                EXPECT_FALSE(last->parent) << "back on the field";
                EXPECT_EQ(last->GetGameObject().Layer(), GameLogic::Model::FieldLayer);
            }
        }
        EXPECT_THAT(RowKeys(), ElementsAreArray(Keys(c.row)));
        EXPECT_EQ(Stock(BoosterType::Undo), stock - static_cast<int>(std::string(c.returned).size()))
            << "an empty row spends nothing";
    }
}

// The row has seven cells, so six taps leave one free. AABCDE needs a single A and fits, ABCDEF
// would need two more of any kind and is refused, and BC needs two more B with five cells free.
TEST_F(Boosters, AutoCollectCompletesATripleOnlyWhenTheFreeCellsCanTakeIt) {
    const struct {
        const char* taps;
        const char* rowAfterward;
        bool spent;
    } cases[] = {
        {"AABCDE", "BCDE", true},    // one free cell: the third A
        {"ABCDEF", "ABCDEF", false}, // one free cell and no pair: two would be needed
        {"BC", "C", true},           // two free B
        {"", "", true},              // three of the first kind on the board, matched at once
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.taps);
        PlayLevel(SevenKinds);
        kinds = Kinds();
        const auto rowAfterward = Keys(c.rowAfterward);
        Tap(c.taps);
        // Drops messages of earlier cases, so that NO SPACE can only come from this use.
        log.Clear();
        const int stock = Stock(BoosterType::Hint);
        const int hints = Progressed(AchievementsType::UseHint);
        AutoCollect().UseBooster();
        // The completed triple stays in the row for a moment, so the row is compared only after
        // these frames.
        Step(15);
        EXPECT_THAT(RowKeys(), ElementsAreArray(rowAfterward));
        EXPECT_EQ(Stock(BoosterType::Hint), stock - (c.spent ? 1 : 0));
        EXPECT_EQ(log.Contains("NO SPACE"), !c.spent);
        // A refused use must leave the achievement untouched too, just as it leaves the stock.
        EXPECT_EQ(Progressed(AchievementsType::UseHint), hints + (c.spent ? 1 : 0));
    }
}

TEST_F(Boosters, ShuffleThrowsTheFieldsItemsAndLeavesTheRowAlone) {
    Start();
    Step(240);
    Tap("AAB");
    // Keyed by the model's address, which lets each item be matched with its own earlier position
    // after the shuffle.
    std::map<const GameLogic::Model*, Engine::Vector3> before;
    for (const ModelRef& model : Items().AllModels()) {
        before[model.Get()] = model->GetTransform().Position();
    }
    const std::vector<ModelRef> row = Collector().CollectedModels();
    const int stock = Stock(BoosterType::Shuffle);
    const int shuffles = Progressed(AchievementsType::UseShuffle);
    Shuffle().UseBooster();
    EXPECT_EQ(Stock(BoosterType::Shuffle), stock - 1);
    EXPECT_EQ(Progressed(AchievementsType::UseShuffle), shuffles + 1);
    // No frame has run since the shuffle, so these are the positions the call itself has set,
    // before physics can move anything.
    for (const ModelRef& model : Items().AllModels()) {
        const Engine::Vector3 now = model->GetTransform().Position();
        // AllModels also lists the collected items; having a parent is what marks an item as
        // standing in the row.
        if (model->parent) {
            EXPECT_EQ(now, before[model.Get()]) << "in the row";
        } else {
            EXPECT_GE(now.y, 2.0F) << "thrown up above the field";
        }
    }
    // The same items in the same order, not merely the same kinds.
    EXPECT_EQ(Collector().CollectedModels(), row);
}

TEST_F(Boosters, WithNoneLeftTheShopIsAskedForAndNothingIsSpentOrMoved) {
    Start();
    Tap("AAB");
    Step(15);
    const auto row = RowKeys();
    for (const BoosterType type : {BoosterType::Undo, BoosterType::Hint, BoosterType::Shuffle}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Takes away the whole stock, whatever the level started with, so the next use finds none.
        Progress().DecreaseBooster(type, Stock(type), {});
        log.Clear();
        // The three services have different types, so the operands are cast to their common
        // interface to give the conditional one type.
        Services::BoosterService::IBooster& booster =
            type == BoosterType::Undo   ? static_cast<Services::BoosterService::IBooster&>(Undo())
            : type == BoosterType::Hint ? static_cast<Services::BoosterService::IBooster&>(AutoCollect())
                                        : Shuffle();
        booster.UseBooster();
        Step(15);
        // The cast gives null when another window, or none, is on top, and the assertion below
        // then ends the test before shop is used.
        const auto* shop =
            dynamic_cast<const UIManagement::GameWindows::MarketWindow*>(Windows().TopmostWindow().Get());
        ASSERT_NE(shop, nullptr) << "the shop opens";
        EXPECT_EQ(shop->shopPanelSwitcher->CurrentSetuper().Current()->Name(), "CoinsPanel")
            << "on its boosters tab";
        // Both windows have to be gone before the next booster's turn, or its check of the topmost
        // window could meet a leftover one.
        Windows().CloseTopmostWindow({});
        Step(90);
        Windows().CloseTopmostWindow({}); // the free-coins offer that follows
        Step(60);
        EXPECT_EQ(Stock(type), 0);
        EXPECT_FALSE(booster.CheckCount());
        EXPECT_EQ(RowKeys(), row);
    }
}

// The buttons: locked below their levels, then showing their counts; the plus when none is left.
TEST_F(Boosters, TheButtonsUnlockAtTheirLevelsAndShowTheirCounts) {
    // Undo opens at level 5, auto-collect at 10 and shuffle at 15, and each stays open at the
    // later levels listed.
    const struct {
        int level;
        bool undo, autoCollect, shuffle;
    } cases[] = {
        {1, false, false, false}, {5, true, false, false}, {10, true, true, false}, {15, true, true, true}};
    StartFirstLevel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlayLevel(c.level);
        const GameLogic::Hud& hud = TheHud();
        const std::pair<Engine::Ref<GameLogic::BoosterHud>, bool> buttons[] = {
            {hud.undoBooster, c.undo},
            {hud.autoCollectBooster, c.autoCollect},
            {hud.shuffleBooster, c.shuffle}};
        for (const auto& [button, open] : buttons) {
            EXPECT_EQ(button->IsOpen(), open);
            EXPECT_EQ(button->count->ActiveSelf(), open) << "the count shows only when unlocked";
            EXPECT_EQ(button->image->sprite, open ? button->unlockImage : button->lockImage);
            // The text holds the count even while the booster is locked; only the object that
            // carries it is hidden.
            EXPECT_EQ(button->buttonText->text, "3");
        }
        EXPECT_FALSE(hud.undoBooster->button->button->Interactable()) << "undo waits for an item in the row";
        // Unlike undo, auto-collect needs nothing in the row, so being unlocked is enough to make
        // it pressable.
        EXPECT_EQ(hud.autoCollectBooster->button->button->Interactable(), c.autoCollect);
    }
    // The names a tapper finds the buttons by.
    EXPECT_EQ(TheHud().undoBooster->button->GetGameObject().Name(), "undoBooster");
    EXPECT_EQ(TheHud().autoCollectBooster->button->GetGameObject().Name(), "autoCollectBooster");
    EXPECT_EQ(TheHud().shuffleBooster->button->GetGameObject().Name(), "shuffleBooster");
    Collector().Add(FreeItem(Kinds().front()));
    EXPECT_TRUE(TheHud().undoBooster->button->button->Interactable());
    // Uses up the three shown above. The text has to change at once, since no frame is stepped
    // before the check.
    Progress().DecreaseBooster(BoosterType::Shuffle, 3, {});
    EXPECT_EQ(TheHud().shuffleBooster->buttonText->text, GameLogic::Hud::Plus);
}

// The HUD is made during a frame and drawn at its end, before its own Start: from that first drawing on, the
// buttons show the level's state (a locked booster never flashes its picture and count).
TEST_F(Boosters, TheButtonsShowTheLevelsStateInTheFrameTheHudIsMade) {
    const struct {
        int level;
        bool open;
    } cases[] = {{1, false}, {15, true}};
    Launch();
    Engine::Ref<GameLogic::Hud> previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Skipped for the first level, which Launch itself brings up; later cases have a HUD to
        // leave behind first.
        if (previous) {
            // Through the lobby, whose play button starts the level again in a new game scene.
            Machine().Enter<States::LobbyState, std::string>("Game");
            // Bounded at 600 frames, so a lobby that does not come up cannot hang the test.
            for (int frame = 0; frame < 600 && ActiveScene() != "Lobby"; ++frame) {
                Step();
            }
            Progress().SetCurrentLevel(c.level);
            Machine().Enter<States::LoadLevelState, std::string>("Game");
        }
        Engine::Ref<GameLogic::Hud> hud;
        // Goes on until a HUD exists and the previous one is destroyed, which clears that
        // reference; otherwise the old HUD could be taken for the new one. The search follows each
        // step directly, so the checks below see the HUD at the end of the frame that made it.
        for (int frame = 0; frame < 600 && (!hud || previous); ++frame) {
            Step();
            hud = Engine::FindObjectOfType<GameLogic::Hud>();
        }
        ASSERT_TRUE(hud && !previous) << "no HUD of the level";
        for (const auto& button : {hud->undoBooster, hud->autoCollectBooster, hud->shuffleBooster}) {
            EXPECT_EQ(button->image->sprite, c.open ? button->unlockImage : button->lockImage);
            EXPECT_EQ(button->count->ActiveSelf(), c.open);
            EXPECT_EQ(button->buttonText->text, "3");
        }
        previous = hud;
    }
}

// Two presses in one frame, or presses while a triple waits out its removal, act once on the settled row.
TEST_F(Boosters, ABoosterPressedTwiceOrWhileATripleLeavesActsOnceOnTheSettledRow) {
    Start();
    // The fourth tap completes three A, which stay in the row for a moment next to the single B.
    Tap("AABA");
    ASSERT_FALSE(Collector().IsSettled()) << "the triple stays a moment";
    const int undos = Stock(BoosterType::Undo);
    const int hints = Stock(BoosterType::Hint);
    Undo().UseBooster();
    EXPECT_EQ(Stock(BoosterType::Undo), undos) << "the service leaves a row that is not settled alone";

    // Three presses without a frame between them: the first is kept until the row settles, the
    // second must not count again, and the undo is dropped.
    Press(TheHud().autoCollectBooster);
    Press(TheHud().autoCollectBooster);
    Press(TheHud().undoBooster);
    Step(2);
    EXPECT_EQ(Stock(BoosterType::Hint), hints) << "waiting for the triple to leave";
    Step(15);
    EXPECT_EQ(Stock(BoosterType::Hint), hints - 1) << "once";
    EXPECT_EQ(Stock(BoosterType::Undo), undos) << "the press while another booster acted is dropped";
    Step(60);
    // Once the three A have left, auto-collect adds two B to the one remaining, and that triple
    // leaves as well.
    EXPECT_THAT(RowKeys(), ElementsAreArray(std::vector<std::string>{})) << "B completed and matched";
    // The models in the world and those the level keeps track of must agree in number, so no
    // removed item has been left behind.
    EXPECT_EQ(World().FindObjectsOfType<GameLogic::Model>().size(), Items().AllModels().size());
}

} // namespace

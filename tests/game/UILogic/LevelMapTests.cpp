/*
 * Drives the level map as a player would and reads back what the level buttons, the coin text and
 * the active scene show. A test writes star counts into the progress, enters the map state, steps
 * frames until the map is there, and then taps by screen position. The helpers find the map afresh
 * through the menu factory on each call, so they work on the map that exists at that moment.
 */
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Factory/IMenuFactory.h"
#include "game/States/LevelMapState.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UILogic/ChangeLevelBg.h"
#include "game/UILogic/LevelButton.h"
#include "game/UILogic/LevelMap.h"
#include "game/UILogic/LevelMapStars.h"
#include "tests/game/support/LevelTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Services::DataManagementService::IIncreaseCurrency;
using Services::DataManagementService::PropertyType;
using UILogic::LevelButton;

// The order matters: the printing operator below uses the value as an index into its list of
// names.
enum class Shown { Locked, Current, Completed };

// What a player sees of a level button.
struct Look {
    Shown shown;
    int litStars;
    friend bool operator==(const Look&, const Look&) = default;
};

// Lets gtest print a failed comparison as words, such as "completed with 3 lit stars".
std::ostream& operator<<(std::ostream& out, const Look& look) {
    const char* names[] = {"locked", "current", "completed"};
    return out << names[static_cast<int>(look.shown)] << " with " << look.litStars << " lit stars";
}

// The game after its first level has started, taken to the level map as a player would be.
class LevelMapTest : public TestSupport::LevelTest {
protected:
    LevelMapTest() {
        NewItemsShownBefore(1);
        StartFirstLevel();
    }

    // Stars of levels 1, 2, ... in order; every other level without stars.
    static void SetStars(const std::vector<int>& stars) {
        // A reference to the live records, so the writes below reach the progress that the map
        // reads.
        auto& levels = Progress().LevelMapDates();
        // Each level is written, so nothing is left over from an earlier case: with {3, 1, 2}
        // levels 1 to 3 get those counts and the others get 0.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            levels[i].starsCount = i < stars.size() ? stars[i] : 0;
        }
    }

    // Steps for at most 30 frames until the scene is active and the factory also has a map, as the
    // one can be there before the other. The expectations after the loop report a wait that ran
    // out.
    UILogic::LevelMap& EnterMap() {
        Machine().Enter<States::LevelMapState, std::string>("Lobby");
        for (int frame = 0; frame < 30 && !(ActiveScene() == "LevelMap" && Map()); ++frame) {
            Step();
        }
        Step(2); // the buttons' first frame
        EXPECT_EQ(ActiveScene(), "LevelMap");
        EXPECT_TRUE(Map());
        return *Map();
    }

    // The reference is empty once the map has gone, which is how the test of leaving the map
    // checks it.
    [[nodiscard]] static Engine::Ref<UILogic::LevelMap> Map() {
        return Registry().Single<Factory::IMenuFactory>()->LevelMap();
    }
    // Finds the button by its place among the parent's children, level 1 being child 0. This
    // relies on the buttons standing in level order, which LookOf checks through the name and the
    // number of the button.
    [[nodiscard]] static LevelButton& Button(int level) {
        return *Map()
                    ->levelsParent->GetChild(static_cast<std::size_t>(level - 1))
                    .GetGameObject()
                    .GetComponent<LevelButton>();
    }
    // Reads the look from the visible parts. The block decides first, so the face of a locked
    // button is not judged. For an open button the LevelCurrent sprite means current and another
    // sprite counts as completed.
    [[nodiscard]] static Look LookOf(int level) {
        const LevelButton& button = Button(level);
        int lit = 0;
        for (const auto& star : button.stars) {
            lit += star->IsActive() ? 1 : 0;
        }
        const bool locked = button.block->ActiveSelf();
        const std::string& face = button.mainImage->GetComponent<Engine::Image>()->sprite;
        const Shown shown = locked                                             ? Shown::Locked
                            : face == Content::Look::LookSprites::LevelCurrent ? Shown::Current
                                                                               : Shown::Completed;
        // The engine's own state says the rest, as a tapper reads it.
        EXPECT_EQ(button.button->Interactable(), !locked) << "level " << level;
        // The number is checked through the hierarchy, so hiding one of its parents counts as
        // hidden too. The holder of the stars is asked for its own flag.
        EXPECT_EQ(button.levelNumberText->GetGameObject().ActiveInHierarchy(), !locked) << "level " << level;
        EXPECT_EQ(button.starsParent->ActiveSelf(), !locked) << "level " << level;
        EXPECT_EQ(button.levelNumberText->text, std::to_string(level));
        EXPECT_EQ(button.GetGameObject().Name(), "LevelButton_" + std::to_string(level));
        return {shown, lit};
    }
    // Whether the level's button lies wholly within the map's scroll view.
    [[nodiscard]] static bool InView(int level) {
        // Only the upper and lower edges are compared. In a view from y 100 with height 800, a
        // button at 820 with height 60 ends at 880 and is in view, while one at 860 ends at 920
        // and is not.
        const Engine::Rect view =
            static_cast<const Engine::RectTransform&>(Map()->scrollRect->GetTransform()).ScreenRect();
        const Engine::Rect place =
            static_cast<const Engine::RectTransform&>(Button(level).GetTransform()).ScreenRect();
        return place.y >= view.y && place.y + place.height <= view.y + view.height;
    }
    // The tap goes through the platform's input at a screen position, so the button has to be
    // where a finger could reach it. The frames after it let the tap be handled.
    void Tap(const Engine::Transform& transform) {
        platform->InjectTap(static_cast<const Engine::RectTransform&>(transform).ScreenPosition());
        Step(3);
    }
    // Gives a scene change up to 120 frames and stops as soon as the scene is there. The
    // expectation reports a change that did not come.
    void StepUntilScene(const std::string& scene) {
        for (int frame = 0; frame < 120 && ActiveScene() != scene; ++frame) {
            Step();
        }
        EXPECT_EQ(ActiveScene(), scene);
    }
};

TEST_F(LevelMapTest, EachButtonShowsItsLevelLockedCurrentOrCompletedAndTheCurrentOneIsInView) {
    const int levels = static_cast<int>(Progress().LevelMapDates().size());
    ASSERT_EQ(levels, 108);
    std::vector<int> allThree(static_cast<std::size_t>(levels), 3);
    // Index 50 is level 51. Its single star shows that a button takes the count of its own level
    // and not one shared by all.
    allThree[50] = 1;
    struct Case {
        const char* player;
        std::vector<int> stars;
        std::vector<std::pair<int, Look>> buttons;
        // The level that must be scrolled to: the current one or, when every level is won and none
        // is current, the last one.
        int inView;
    };
    // The current level is the first one without stars, not the one after the last win. With {3,
    // 0, 2} level 2 is current, and level 3 stays locked with no star lit although its record
    // holds two.
    const Case cases[] = {
        {"fresh",
         {},
         {{1, {Shown::Current, 0}},
          {2, {Shown::Locked, 0}},
          {3, {Shown::Locked, 0}},
          {108, {Shown::Locked, 0}}},
         1},
        {"levels 1 to 3 won with 3, 1 and 2 stars",
         {3, 1, 2},
         {{1, {Shown::Completed, 3}},
          {2, {Shown::Completed, 1}},
          {3, {Shown::Completed, 2}},
          {4, {Shown::Current, 0}},
          {5, {Shown::Locked, 0}},
          {108, {Shown::Locked, 0}}},
         4},
        {"level 2 skipped past",
         {3, 0, 2},
         {{1, {Shown::Completed, 3}}, {2, {Shown::Current, 0}}, {3, {Shown::Locked, 0}}},
         2},
        {"well into the map",
         std::vector<int>(60, 2),
         {{60, {Shown::Completed, 2}}, {61, {Shown::Current, 0}}},
         61},
        {"every level won",
         allThree,
         {{1, {Shown::Completed, 3}}, {51, {Shown::Completed, 1}}, {108, {Shown::Completed, 3}}},
         108},
    };
    // The cases share one running game, so the stars are written anew before the map is entered
    // again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        SetStars(c.stars);
        EnterMap();
        for (const auto& [level, look] : c.buttons) {
            EXPECT_EQ(LookOf(level), look) << "level " << level;
        }
        EXPECT_TRUE(InView(c.inView)) << "level " << c.inView << " is scrolled into view";
    }
}

TEST_F(LevelMapTest, TheCoinTextFollowsTheCoinsWhileTheMapIsShownAndLeavingItDropsTheSubscription) {
    UILogic::LevelMap& map = EnterMap();
    const int coins = Progress().GetPropertyCount(PropertyType::Coins);
    EXPECT_EQ(map.coinsCountText->text, std::to_string(coins));
    // Adding coins belongs to a separate interface, hence the cast. Being a cast to a reference,
    // it throws if the progress does not implement it.
    dynamic_cast<IIncreaseCurrency&>(Progress()).IncreaseCoins(1450);
    EXPECT_EQ(map.coinsCountText->text, std::to_string(coins + 1450)) << "at once, within the change";
    Progress().DecreaseCoins(
        1000, [] {}, [] {});
    // 1450 added and 1000 taken leave 450 more than at the start, again without a frame in
    // between.
    EXPECT_EQ(map.coinsCountText->text, std::to_string(coins + 450));

    // Home: the lobby is entered from the map, and the map's handler goes with the map.
    Tap(map.lobbyBtn->GetTransform());
    StepUntilScene("Lobby");
    EXPECT_FALSE(Map());
    // This changes the coins once more with the map gone. A handler still subscribed would reach
    // for a text that no longer exists, so getting through this line and the next frame is the
    // check itself.
    dynamic_cast<IIncreaseCurrency&>(Progress()).IncreaseCoins(5);
    Step();
}

TEST_F(LevelMapTest, TappingAnOpenLevelPlaysItAndALockedOneDoesNothing) {
    SetStars({3, 1, 2});
    EnterMap();
    Tap(Button(5).GetTransform());
    // The extra frames give a scene change started by mistake time to show.
    Step(10);
    EXPECT_EQ(ActiveScene(), "LevelMap") << "level 5 is locked";

    Tap(Button(4).GetTransform());
    // The tap alone chooses the level, before the scene has changed.
    EXPECT_EQ(Progress().CurrentLevel(), 4);
    StepUntilScene("Game");
    StepUntilSpawned();

    // A completed level can be played again.
    EnterMap();
    // A tap aimed at a button outside the view would prove nothing, so the test ends here if level
    // 2 cannot be reached.
    ASSERT_TRUE(InView(2)) << "level 2 is near the current one";
    Tap(Button(2).GetTransform());
    EXPECT_EQ(Progress().CurrentLevel(), 2);
    StepUntilScene("Game");
}

} // namespace

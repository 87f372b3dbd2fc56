/*
 * Checks the daily reward from three sides: the window with its claims and countdown, the lobby
 * widget that swaps a mark for a countdown, and a single step view taken through its states. Time
 * comes from a manual clock, and the moment of the last claim from a PlayerPrefs entry. A test
 * decides when the next step falls due by writing that entry before it opens the window or shows
 * the widget again. The widget's fixture extends the window's, while the step view needs only the
 * headless app.
 */
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/Content/Lobby/LobbyWidgets.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Localization/Variables.h"
#include "game/GameLogic/Lobby/LobbyDailyReward.h"
#include "game/Services/DailyRewardService/DailyRewardPrefs.h"
#include "game/Services/DailyRewardService/DailyRewardService.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/UIManagement/GameWindows/DailyReward/DailyRewardEntity.h"
#include "game/UIManagement/GameWindows/DailyRewardWindow.h"
#include "tests/game/UIManagement/GameWindows/LevelWindowsFixture.h"

#include <memory>
#include <ostream>
#include <string>

namespace {

using Services::DailyRewardService::DailyRewardPrefs;
using Services::DailyRewardService::DailyRewardService;
using Services::DailyRewardService::IDailyRewardService;
using Services::DataManagementService::DailyRewardEnumState;
using Services::DataManagementService::PropertyType;
using UIManagement::GameWindows::DailyRewardWindow;
using UIManagement::GameWindows::DailyReward::DailyRewardEntity;

// The game on the first level, with a daily reward service of the test's own on a clock that moves only when
// told; its adverts and sounds are the test's.
class DailyWindow : public TestLevelWindows::LevelWindows {
protected:
    // The clock is in place before SetUp creates the service. The destructor takes it out again,
    // so later tests do not run on this fixture's time.
    DailyWindow() { Engine::Clock::SetCurrent(clock); }
    ~DailyWindow() override { Engine::Clock::SetCurrent(nullptr); }

    void SetUp() override {
        LevelWindows::SetUp();
        auto service = std::make_unique<DailyRewardService>(
            Registry().Single<Services::DataManagementService::IGlobalDatabaseService>(),
            Registry().Single<Ads::IGlobalAdService>());
        // The service is initialised before it is registered, so nobody can fetch it half ready.
        service->Initialization();
        // The plain pointer is taken before ownership moves to the registry, and it is valid only
        // as long as the registry keeps the service.
        _service = service.get();
        Registry().RegisterSingle<IDailyRewardService>(std::move(service));
    }

    // Opens the window and waits until it has started and its opening has ended.
    void OpenWindow() {
        Windows().OpenInCurrentLayer<DailyRewardWindow>();
        Step(40);
        // A fatal assertion needs a function that returns void, which is why the window is not
        // returned here but fetched through Window.
        ASSERT_EQ(TopmostWindowName(), "DailyRewardWindow");
    }
    [[nodiscard]] static DailyRewardWindow& Window() {
        return dynamic_cast<DailyRewardWindow&>(Windows().TopmostWindow().Value());
    }
    // The live records of the progress: a state written through this reference before the window
    // opens is what the window shows.
    [[nodiscard]] static std::vector<Services::DataManagementService::DailyRewardData>& Days() {
        return dynamic_cast<Services::DataManagementService::IDailyRewardProvider&>(Progress())
            .DailyRewardDates();
    }
    // Days count from 1 and the table's rows from 0, so day 1 reads row 0. Taking the amount from
    // the configuration keeps the tests valid when the rewards are changed.
    [[nodiscard]] static int RowCoins(int day) {
        const auto& rows = dynamic_cast<const Services::DataManagementService::IDailyRewardData&>(
                               Registry()
                                   .Single<Services::DataManagementService::IGlobalDatabaseService>()
                                   ->ConfigDatabase())
                               .DailyRewardData();
        return rows.at(static_cast<std::size_t>(day - 1)).coins;
    }
    [[nodiscard]] static int Coins() { return Progress().GetPropertyCount(PropertyType::Coins); }

public:
    // An empty reference counts as not shown, and so does an object that is hidden through one of
    // its parents.
    [[nodiscard]] static bool Shown(const Engine::Ref<Engine::GameObject>& object) {
        return object && object->ActiveInHierarchy();
    }

public:
    // What a player sees of a step: the background shown, and whether a check or the rewards are.
    struct Look {
        std::string background;
        bool checkMark, checkMarkImage, rewards;
        bool operator==(const Look&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Look& look) {
            return out << look.background << (look.checkMark ? " checkMark" : "")
                       << (look.checkMarkImage ? " checkMarkImage" : "") << (look.rewards ? " rewards" : "");
        }
    };
    // Look and LookOf are public because the StepView tests use them without deriving from this
    // fixture.
    [[nodiscard]] static Look LookOf(const DailyRewardEntity& entity) {
        Look look{"", Shown(entity.checkMark), Shown(entity.checkMarkImage), Shown(entity.rewardsView)};
        for (const auto& background : entity.backgrounds) {
            if (Shown(background.bg)) {
                // The names are joined and not overwritten. Two backgrounds shown at once would
                // read "NotClaimedBgClaimedBg", which matches no expected look, and none at all
                // gives an empty name.
                look.background += background.bg->Name();
            }
        }
        return look;
    }

protected:
    // Steps count from 0 here, while RowCoins counts days from 1.
    [[nodiscard]] static Look StepLook(std::size_t step) {
        return LookOf(*Window().dailyRewardEntities.at(step));
    }

    // Which panel the window shows and whether it can be closed.
    void ExpectOffer(bool claimable) {
        // The two panels exclude each other. While a reward is on offer the window cannot be
        // closed by the player and its close button is hidden, and once the reward is claimed both
        // are reversed.
        EXPECT_EQ(Shown(Topmost("Buttons")), claimable);
        EXPECT_EQ(Shown(Topmost("Text")), !claimable);
        EXPECT_EQ(Window().ClosableFromUser(), !claimable);
        EXPECT_EQ(Shown(Topmost("CloseButton")), !claimable);
    }
    void TapDouble() {
        TapButton("doubleClaim");
        // Waits out the click sound and a little more before the caller looks for the request for
        // an advert.
        StepSeconds(TestLevelWindows::FakeAudio::ClickLength + 0.05F);
    }

    // Declared before the clock because the clock's initialiser reads it, and members are
    // initialised in the order of their declaration.
    const Engine::DateTime start{2026, 3, 5, 10, 0, 0};
    std::shared_ptr<Engine::ManualClock> clock =
        std::make_shared<Engine::ManualClock>(start, Engine::LocalUtcOffset(start));
    DailyRewardService* _service = nullptr;
};

// The flags stand for checkMark, checkMarkImage and the rewards, in that order. JustClaimed and
// ClaimedBefore share a background and differ only in which of the two checks is shown, and so the
// tests tell a claim made in the open window from an earlier one.
const DailyWindow::Look Ready{"ReadyToClaimBg", false, false, true};
const DailyWindow::Look Waiting{"NotClaimedBg", false, false, true};
const DailyWindow::Look JustClaimed{"ClaimedBg", true, false, false};
const DailyWindow::Look ClaimedBefore{"ClaimedBg", false, true, false};

TEST_F(DailyWindow, AFreshInstallOffersTheFirstStepUntilItIsClaimedThenCountsDownAndCanBeClosed) {
    OpenWindow();
    ASSERT_EQ(Window().dailyRewardEntities.size(), Days().size());
    EXPECT_EQ(Window().dailyRewardEntities[0]->dayText->text,
              Localization::Variables::ReplaceAndLocalize("dailyRewardWindowDay", "01"));
    EXPECT_EQ(StepLook(0), Ready);
    EXPECT_EQ(StepLook(1), Waiting);
    ExpectOffer(true);

    const int before = Coins();
    TapButton("commonClaim");
    EXPECT_EQ(Coins(), before + RowCoins(1));
    EXPECT_EQ(StepLook(0), JustClaimed);
    EXPECT_EQ(StepLook(1), Waiting);
    ExpectOffer(false);
    Step(3);
    // A claim starts a countdown of a full day, so a few frames later it is just below 24 hours.
    // The seconds are not compared, as they depend on the time stepped.
    EXPECT_EQ(Window().nextRewardText->text.substr(0, 6), "23:59:");

    TapButton("CloseButton");
    Step(40);
    EXPECT_EQ(TopmostWindowName(), "");

    // Opened again, the step shows as claimed earlier, and nothing is offered.
    OpenWindow();
    EXPECT_EQ(StepLook(0), ClaimedBefore);
    ExpectOffer(false);
    // Opening the window again must not pay a second time.
    EXPECT_EQ(Coins(), before + RowCoins(1));
}

TEST_F(DailyWindow, ADoubleClaimPaysTwiceOnlyForAWatchedAdvertAndTheWindowStaysUntilThen) {
    OpenWindow();
    const int before = Coins();
    TapDouble();
    // The counter grows with each advert asked for, whatever comes of it: it is 1 here and 2 after
    // the second try, although the first was declined.
    ASSERT_EQ(Ads().rewarded, 1);
    Ads().Decline();
    Step(2);
    EXPECT_EQ(Coins(), before);
    // A declined advert uses nothing up: the step stays ready and both ways to claim it remain.
    EXPECT_EQ(StepLook(0), Ready);
    ExpectOffer(true);

    TapDouble();
    ASSERT_EQ(Ads().rewarded, 2);
    Ads().Earn();
    Step(2);
    EXPECT_EQ(Coins(), before + 2 * RowCoins(1));
    EXPECT_EQ(StepLook(0), JustClaimed);
    ExpectOffer(false);
}

// The reward of an advert can arrive after its window has gone (a scene change took it meanwhile).
TEST_F(DailyWindow, AnAdvertRewardAfterTheWindowHasGonePaysWithoutTouchingIt) {
    OpenWindow();
    const int before = Coins();
    TapDouble();
    // The player could not close the window now, as the reward is still unclaimed, but a call from
    // code can. It takes the place of the scene change.
    Windows().CloseTopmostWindow({});
    Step(40);
    ASSERT_EQ(TopmostWindowName(), "");
    Ads().Earn();
    Step(2);
    // The doubled reward is paid without the window, and the service then counts the step as
    // claimed, so it cannot be taken a second time.
    EXPECT_EQ(Coins(), before + 2 * RowCoins(1));
    EXPECT_FALSE(_service->IsReadyToClaim());
}

TEST_F(DailyWindow, AfterTheLastStepTheLadderStartsAgainWithEveryRewardShown) {
    for (auto& day : Days()) {
        day.RewardEnumState = DailyRewardEnumState::Claimed;
    }
    // The last claim lies a day and one second back, so the next step has been due for one second.
    // With every day claimed, that step is the first one again.
    Engine::PlayerPrefs::SetString(DailyRewardPrefs::RewardTimerKey,
                                   start.AddDays(-1).AddSeconds(-1).ToString());
    OpenWindow();
    EXPECT_EQ(StepLook(0), Ready);
    for (std::size_t step = 1; step < Days().size(); ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(StepLook(step), Waiting);
    }
}

// A window left open over the moment the next step comes due offers it without being opened again.
TEST_F(DailyWindow, TheNextStepComesDueInTheOpenWindowWhenItsCountdownEnds) {
    // The last claim is two seconds short of a day old, so the window opens with two seconds left
    // to count. With the first day claimed, the step to come due is the one at index 1.
    Engine::PlayerPrefs::SetString(DailyRewardPrefs::RewardTimerKey,
                                   start.AddDays(-1).AddSeconds(2).ToString());
    Days()[0].RewardEnumState = DailyRewardEnumState::Claimed;
    OpenWindow();
    ExpectOffer(false);
    EXPECT_EQ(StepLook(0), ClaimedBefore);
    // The clock is moved past the due time first. The frames stepped after it let the open window
    // notice and change its offer.
    clock->Advance(Engine::TimeSpan::FromSeconds(3));
    StepSeconds(2.5F);
    EXPECT_EQ(StepLook(1), Ready);
    ExpectOffer(true);
}

// The lobby's widget on a canvas of its own above the level.
class DailyWidget : public DailyWindow {
protected:
    void SetUp() override {
        // The base registers the test's own reward service, which has to be there before the
        // widget is built.
        DailyWindow::SetUp();
        Engine::RectTransform& canvas = Content::Look::ScreenBuilder::Canvas("Widget canvas", 50);
        Engine::RectTransform& rect = Content::Look::UiRect::Create(canvas, "Widget");
        Content::Look::UiRect::Pin(rect, {0.0F, 1.0F}, {100.0F, -300.0F}, {200.0F, 200.0F});
        Content::Lobby::BuildLobbyDailyReward(rect);
        // The builder's result is not used, so the widget is looked up by its type. The frames
        // after that let it start before a test reads it.
        widget = Engine::FindObjectOfType<GameLogic::Lobby::LobbyDailyReward>();
        Step(2);
    }
    // The countdown, or the mark.
    [[nodiscard]] bool CountingDown() const {
        // Exactly one of the two must be shown. Both or neither fails here, whatever the calling
        // test expects.
        EXPECT_NE(Shown(widget->container), Shown(widget->markGO));
        return Shown(widget->container);
    }

    Engine::Ref<GameLogic::Lobby::LobbyDailyReward> widget;
};

TEST_F(DailyWidget, AFreshInstallShowsTheMarkAndAClaimStartsTheCountdownOfADay) {
    EXPECT_FALSE(CountingDown());
    // The qualified name picks the version from LevelTest, which takes the button itself, while
    // the plain calls in these tests pass a name.
    TestSupport::LevelTest::TapButton(*widget->rewardButton->button);
    Step(40);
    ASSERT_EQ(TopmostWindowName(), "DailyRewardWindow");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(DailyRewardPrefs::FirstTimeShowKey), "shown");

    TapButton("commonClaim");
    // The widget changes over while the window is still open, without being shown again.
    EXPECT_TRUE(CountingDown());
    Step(3);
    EXPECT_EQ(widget->timerText->text.substr(0, 6), "23:59:");
}

TEST_F(DailyWidget, TheMarkComesBackWhenTheCountdownRunsOutAndTheCountdownWhenShownAgain) {
    Engine::PlayerPrefs::SetString(DailyRewardPrefs::RewardTimerKey,
                                   start.AddDays(-1).AddSeconds(2).ToString());
    // Writing the stored time does not by itself reach the widget. Switching it off and on makes
    // it read the time anew.
    widget->GetGameObject().SetActive(false);
    widget->GetGameObject().SetActive(true);
    EXPECT_TRUE(CountingDown());
    // Two seconds were left, so two and a half are enough to run out the countdown.
    StepSeconds(2.5F);
    EXPECT_FALSE(CountingDown());

    Engine::PlayerPrefs::SetString(DailyRewardPrefs::RewardTimerKey, start.AddHours(-1).ToString());
    widget->GetGameObject().SetActive(false);
    widget->GetGameObject().SetActive(true);
    EXPECT_TRUE(CountingDown());
    Step(3);
    // A claim made one hour ago leaves 23 hours, and a moment later the text has dropped to 22
    // hours and 59 minutes.
    EXPECT_EQ(widget->timerText->text.substr(0, 3), "22:");
}

// A step view alone, through the changes of its day's state, as the window drives it.
class StepView : public TestSupport::HeadlessAppTest {
protected:
    StepView() {
        Engine::GameObject& object = Engine::GameObject::Create("Step");
        view = object.AddComponent<DailyRewardEntity>();
        // Makes each part a child of the step's object, so that it is shown or hidden along with
        // it, and returns a reference for the view's fields.
        const auto child = [&object](const char* name) {
            Engine::GameObject& part = Engine::GameObject::Create(name);
            part.GetTransform().SetParent(&object.GetTransform(), false);
            return Engine::Ref<Engine::GameObject>(part);
        };
        // Pairs each background with the state that shows it. The names matter as well, as LookOf
        // reports a background by its name.
        view->backgrounds = {{child("NotClaimedBg"), DailyRewardEnumState::NotClaimed},
                             {child("ReadyToClaimBg"), DailyRewardEnumState::ReadyToClaim},
                             {child("ClaimedBg"), DailyRewardEnumState::Claimed}};
        view->checkMark = child("checkMark");
        view->checkMarkImage = child("checkMarkImage");
        // As the window's template makes them: the marks show only when a state asks for them.
        view->checkMark->SetActive(false);
        view->checkMarkImage->SetActive(false);
        view->rewardsView = child("rewardsView");
        day.DayID = 3;
    }

    // The view works on this very record and writes its state into it, so the record has to stay
    // alive while the view is in use.
    Services::DataManagementService::DailyRewardData day;
    Engine::Ref<DailyRewardEntity> view;
};

// The steps run on one view, and their order is part of the test, since the look of a claimed step
// depends on the state before it. Coming from ready it shows the lively check, but coming from
// claimed or from not claimed it shows the quiet one.
TEST_F(StepView, EachStateShowsItsBackgroundAndOnlyAClaimJustMadeShowsTheLivelyCheck) {
    const struct {
        DailyRewardEnumState state;
        DailyWindow::Look look;
        const char* what;
    } changes[] = {
        {DailyRewardEnumState::NotClaimed, Waiting, "first shown, still to come"},
        {DailyRewardEnumState::ReadyToClaim, Ready, "due"},
        {DailyRewardEnumState::Claimed, JustClaimed, "claimed in the open window"},
        {DailyRewardEnumState::Claimed, ClaimedBefore, "shown again"},
        {DailyRewardEnumState::NotClaimed, Waiting, "the ladder started again"},
        {DailyRewardEnumState::Claimed, ClaimedBefore, "claimed without being ready in view"},
    };
    day.RewardEnumState = changes[0].state;
    view->Construct(day);
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        view->stateMachine->SetState(change.state);
        EXPECT_EQ(day.RewardEnumState, change.state) << "entering a state writes it into the day";
        EXPECT_EQ(DailyWindow::LookOf(*view), change.look);
    }

    // Bound anew to a day claimed earlier, the view has nothing before it: the quiet check.
    day.RewardEnumState = DailyRewardEnumState::Claimed;
    // Puts the view into the state from which a claim would show the lively check. This also
    // writes ReadyToClaim into the day, so the day has to be set to claimed once more before
    // Construct. If Construct kept the old state, the wrong check would show.
    view->stateMachine->SetState(DailyRewardEnumState::ReadyToClaim);
    day.RewardEnumState = DailyRewardEnumState::Claimed;
    view->Construct(day);
    EXPECT_EQ(DailyWindow::LookOf(*view), ClaimedBefore);
    // Day numbers are filled up to two digits, so 7 gets a leading zero and 12 stays as it is.
    EXPECT_EQ(DailyRewardEntity::DayNumber(7), "07");
    EXPECT_EQ(DailyRewardEntity::DayNumber(12), "12");
}

} // namespace

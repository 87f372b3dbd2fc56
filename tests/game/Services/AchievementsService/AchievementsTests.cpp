/*
 * Drives the achievements service of a launched game and checks its effect on the stored records,
 * the claim mark and the window's rows. The tests hold references to live records in the user
 * database, so the service's changes show in them without another lookup, and a test can also set
 * a status directly. Row takes the place of a window row: the service gives it a record and
 * parameters, then awaits its move, which is noted in a list owned by the test.
 */
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "game/Services/AchievementsService/IAchievementEntity.h"
#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "tests/game/support/GameTest.h"

#include <gmock/gmock.h>
#include <memory>

namespace {

using Services::AchievementsService::IAchievementEntity;
using Services::AchievementsService::IAchievementsService;
using Services::DataManagementService::AchievementsData;
using Services::DataManagementService::AchievementsStatus;
using Services::DataManagementService::AchievementsType;
using Services::DataManagementService::PropertyType;

// The launched game's achievements, with its progress and tables.
class Achievements : public TestSupport::GameTest {
protected:
    Achievements() {
        // The first level's new items were seen before: no window stands open over the service.
        NewItemsShownBefore(1);
        Launch();
        Step(60);
    }
    [[nodiscard]] static IAchievementsService& Service() {
        return *Registry().Single<IAchievementsService>();
    }
    [[nodiscard]] static Services::DataManagementService::IUserDatabaseProvider& Progress() {
        return Registry().Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase();
    }
    // The enumerator's value is the record's index, and at() throws if there is no such record.
    // The result refers to the stored record, so writing to it changes the game's progress.
    [[nodiscard]] static AchievementsData& Record(AchievementsType type) {
        return Progress().AchievementsDates().at(static_cast<std::size_t>(type));
    }
};

// A row of the window as the factory sees it: it shows its record's status and takes two frames to move.
class Row final : public Engine::Trackable, public IAchievementEntity {
public:
    // The list is held by reference and shared by the rows, so it must outlive them.
    Row(int index, std::vector<std::string>& moves) : _index(index), _moves(moves) {}

    [[nodiscard]] std::weak_ptr<const Engine::LifeToken> Life() const override { return Trackable::Life(); }
    void Construct(AchievementsData& record,
                   const GoogleSheets::GoogleSheetsSettings::AchievementsParams& row,
                   IAchievementsService& /*service*/) override {
        data = &record;
        params = &row;
    }
    [[nodiscard]] AchievementsStatus Status() const override { return data->status; }
    // Notes the start, waits two frames, then notes the end. Two moves running at once would put
    // two "from" entries side by side, so the list shows whether they ran in turn.
    Engine::Task<> SetSiblingIndex() override {
        _moves.push_back("from " + std::to_string(_index));
        co_await Engine::Frames(2);
        _moves.push_back("to " + std::to_string(_index));
    }

    AchievementsData* data = nullptr;
    const GoogleSheets::GoogleSheetsSettings::AchievementsParams* params = nullptr;

private:
    int _index;
    std::vector<std::string>& _moves;
};

TEST_F(Achievements, ReachingTheGoalMakesTheRewardClaimableAndAClaimPaysAndMovesOn) {
    AchievementsData& items = Record(AchievementsType::CollectItems);
    ASSERT_EQ(items.goalValue, 300) << "the first goal of the table";
    std::vector<bool> marks;
    const Engine::Subscription subscription =
        Service().OnShowMark().Subscribe([&marks](bool v) { marks.push_back(v); });

    // One short of the goal of 300, so nothing is claimable yet. The 3 added next bring the
    // counter to 302, past the goal rather than exactly onto it.
    Service().IncreaseAchievementProgress(AchievementsType::CollectItems, 299);
    EXPECT_FALSE(Service().IsReadyToClaim());
    EXPECT_TRUE(log.Contains("IncreaseAchievementProgress CollectItems 299"));
    Service().IncreaseAchievementProgress(AchievementsType::CollectItems, 3);
    EXPECT_EQ(items.status, AchievementsStatus::ReadyToClaim);
    EXPECT_TRUE(Service().IsReadyToClaim());
    EXPECT_EQ(marks, (std::vector<bool>{false, true}));

    const int coins = Progress().GetPropertyCount(PropertyType::Coins);
    bool movedOn = false;
    // The callback plays the row's part and moves the record to its next goal. It has to run
    // before Claim returns, as no frame is stepped before movedOn is checked.
    Service().Claim(20, [&items, &movedOn] {
        items.goalIndex = 1;
        items.goalValue = 1500;
        items.status = AchievementsStatus::Progress;
        movedOn = true;
    });
    EXPECT_TRUE(movedOn);
    EXPECT_EQ(Progress().GetPropertyCount(PropertyType::Coins), coins + 20);
    EXPECT_EQ(marks.back(), false) << "the mark follows the row's next goal";
    EXPECT_EQ(items.value, 302) << "the counter is never reset";

    // A finished achievement keeps counting and is never claimable again.
    items.status = AchievementsStatus::Finished;
    // 302 + 5000 = 5302 is far beyond the goal of 1500, yet the status must stay Finished.
    Service().IncreaseAchievementProgress(AchievementsType::CollectItems, 5000);
    EXPECT_EQ(items.status, AchievementsStatus::Finished);
    EXPECT_EQ(items.value, 5302);
    EXPECT_FALSE(Service().IsReadyToClaim());
}

TEST_F(Achievements, RowsAreBoundToTheirRecordsAndMoveOneAfterAnotherClaimableFirst) {
    // The expected order by status is claimable (2, 4), in progress (3, 6), not started (1, 5, 8),
    // finished (0, 7). Rows of equal status keep their index order.
    const AchievementsStatus statuses[] = {
        AchievementsStatus::Finished, AchievementsStatus::NotStart,     AchievementsStatus::ReadyToClaim,
        AchievementsStatus::Progress, AchievementsStatus::ReadyToClaim, AchievementsStatus::NotStart,
        AchievementsStatus::Progress, AchievementsStatus::Finished,     AchievementsStatus::NotStart};
    std::vector<std::string> moves;
    std::vector<std::unique_ptr<Row>> rows;
    std::vector<Engine::Ref<IAchievementEntity>> refs;
    for (int i = 0; i < 9; ++i) {
        Progress().AchievementsDates().at(static_cast<std::size_t>(i)).status = statuses[i];
        rows.push_back(std::make_unique<Row>(i, moves));
        refs.emplace_back(rows.back().get());
    }
    Service().SetupEntities(refs);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(rows[i]->data, &Progress().AchievementsDates()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(rows[i]->params->achievementsType, rows[i]->data->type);
    }
    rows[1].reset(); // gone before its turn: the sort goes on without it
    // Eight remaining rows at two frames each need about 16 frames, so 30 leave some to spare.
    Step(30);
    EXPECT_EQ(moves, (std::vector<std::string>{"from 2", "to 2", "from 4", "to 4", "from 3", "to 3", "from 6",
                                               "to 6", "from 5", "to 5", "from 8", "to 8", "from 0", "to 0",
                                               "from 7", "to 7"}));
}

TEST_F(Achievements, EveryMinuteOfUnpausedPlayCounts) {
    const AchievementsData& minutes = Record(AchievementsType::TimeInGame);
    const int before = minutes.value;
    // At sixty steps a second this is three minutes, hence the three counted below.
    Step(3 * 60 * 60);
    EXPECT_EQ(minutes.value, before + 3);
    Engine::Time::SetTimeScale(0.0F);
    Step(2 * 60 * 60);
    // The time scale is global to the engine, so it is put back before the test ends.
    Engine::Time::SetTimeScale(1.0F);
    EXPECT_EQ(minutes.value, before + 3) << "paused time does not count";
}

} // namespace

/*
 * Checks how the time left maps to stars and that added time stops at the full time, on a
 * GameLogic built from six empty arguments.
 */
#include "game/Services/GameLogic.h"
#include "tests/support/HeadlessApp.h"

namespace {

class Logic : public TestSupport::HeadlessAppTest {
protected:
    Services::GameLogic logic{{}, {}, {}, {}, {}, {}};
};

TEST_F(Logic, TheTimeLeftGivesTheStarsAndAddedTimeNeverPassesTheFullTime) {
    // The cases sit close to the limits: 91 still gives three stars and 90 two, 50.9 gives two and
    // 50.5 one.
    const struct {
        float left;
        int stars;
    } cases[] = {{121.0F, 3}, {91.0F, 3}, {90.0F, 2}, {50.9F, 2}, {50.5F, 1}, {0.5F, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        logic.SetCurTimer(c.left);
        EXPECT_EQ(logic.CurrentStars(), c.stars);
    }
    int raised = 0;
    const Engine::Subscription subscription = logic.OnTimerIncrease().Subscribe([&raised] { ++raised; });
    // 120 + 3 would be 123 and is held at 121; the second call starts from 121 and changes
    // nothing.
    logic.SetCurTimer(120.0F);
    logic.IncreaseTimer(3.0F);
    EXPECT_EQ(logic.CurTimer(), 121.0F);
    logic.IncreaseTimer(3.0F);
    EXPECT_EQ(logic.CurTimer(), 121.0F);
    EXPECT_EQ(raised, 2) << "raised with a full bar too";
    logic.SetTimer();
    EXPECT_EQ(logic.CurTimer(), logic.MaxTimer());
}

} // namespace

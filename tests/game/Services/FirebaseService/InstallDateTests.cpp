/*
 * Checks that FirebasePrefs stores the moment of the first start as text in the preferences and
 * counts play days from it. The fixture makes a manual clock the current one, so a test moves time
 * by hand, and building another FirebasePrefs stands for a later start of the game.
 */
#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Services/FirebaseService/FirebasePrefs.h"
#include "tests/support/HeadlessApp.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Engine::DateTime;
using Engine::ManualClock;
using Engine::PlayerPrefs;
using Engine::TimeSpan;
using Services::FirebaseService::FirebasePrefs;

class InstallDate : public TestSupport::HeadlessAppTest {
protected:
    // Members are initialised before this body runs, so the clock already exists here; the
    // destructor takes it out of use before the member is released.
    InstallDate() { Engine::Clock::SetCurrent(clock); }
    ~InstallDate() override { Engine::Clock::SetCurrent(nullptr); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(DateTime(2026, 3, 5, 10, 0, 0, 700));
};

TEST_F(InstallDate, PlayDaysCountsWholeDaysSinceTheFirstStart) {
    const FirebasePrefs prefs;
    EXPECT_EQ(PlayerPrefs::GetString("AppInstalled"), "05.03.2026 10:00:00");
    struct Case {
        TimeSpan sinceInstall;
        std::string days;
    };
    // Counted from 10:00:00.700, the 24-hour case would be 0.7 s short of a day and give "0".
    const Case cases[] = {
        {TimeSpan::Zero(), "0"},   {TimeSpan(23, 59, 59), "0"},
        {TimeSpan(24, 0, 0), "1"}, // from the stored second, not the moment's fraction
        {TimeSpan(47, 0, 0), "1"}, {TimeSpan(48, 0, 0), "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceInstall.ToString());
        clock->Set(DateTime(2026, 3, 5, 10, 0, 0) + c.sinceInstall);
        EXPECT_EQ(prefs.PlayDays(), c.days);
    }
    EXPECT_EQ(prefs.TimeOnLevel(clock->Now() - TimeSpan::FromSeconds(9.99)), 9) << "fractions dropped";
}

TEST_F(InstallDate, TheFirstStartIsWrittenOnceAndAnUnreadableOneIsReplaced) {
    { const FirebasePrefs first; }
    clock->Advance(TimeSpan::FromDays(3));
    const FirebasePrefs later;
    EXPECT_EQ(PlayerPrefs::GetString("AppInstalled"), "05.03.2026 10:00:00");
    EXPECT_EQ(later.PlayDays(), "3");

    PlayerPrefs::SetString("AppInstalled", "yesterday");
    // The clock now stands three days after the first start, so that day replaces the text and the
    // count begins again at 0.
    const FirebasePrefs damaged;
    EXPECT_EQ(PlayerPrefs::GetString("AppInstalled"), "08.03.2026 10:00:00");
    EXPECT_EQ(damaged.PlayDays(), "0");
    EXPECT_TRUE(log.Contains("unreadable"));
}

} // namespace

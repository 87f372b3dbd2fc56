/*
 * Checks the command lines with which reminders are handed to systemd and cancelled, without a
 * real systemd. The fixture puts recording scripts on PATH and steers their exit code and error
 * line through environment variables. A test calls the timers and then compares the recorded
 * arguments, so the record must be removed between calls that are counted separately.
 */
#include "engine/core/AtomicFile.h"
#include "engine/services/notifications/SystemdUserTimers.h"
#include "tests/support/HeadlessApp.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::DateTime;
using Engine::Notifications::ScheduledNotification;
using Engine::Notifications::SystemdUserTimers;

// Stand-ins for systemd-run and systemctl first on PATH: each call writes its arguments, one per line, then a
// line "--end--", and answers with the exit code and error line the test sets.
class SystemdUserTimersTests : public ::testing::Test {
protected:
    SystemdUserTimersTests() {
        // Writing one argument per line shows how the command was split, which a joined line would
        // hide. The exit code is 0 unless a test sets another.
        const std::string script =
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$KORVANE_STANDIN_RECORD\"\n"
            "echo --end-- >> \"$KORVANE_STANDIN_RECORD\"\n"
            "[ -n \"$KORVANE_STANDIN_ERROR\" ] && echo \"$KORVANE_STANDIN_ERROR\" >&2\n"
            "exit \"${KORVANE_STANDIN_EXIT:-0}\"\n";
        for (const char* name : {"systemd-run", "systemctl"}) {
            const auto path = bin.Path() / name;
            EXPECT_TRUE(Engine::WriteFileAtomically(path, script).has_value());
            // The files need execute permission before they can be started as programs.
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        }
        // Kept for the destructor, because PATH is replaced by the one folder and the real
        // programs cannot be found meanwhile. The zone is set to UTC so that the expected calendar
        // time does not depend on the machine.
        _oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", bin.Path().c_str(), 1);
        ::setenv("KORVANE_STANDIN_RECORD", (bin.Path() / "calls").c_str(), 1);
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
    }
    // The environment belongs to the whole process, so an exit code or error line left behind
    // would reach the tests that follow.
    ~SystemdUserTimersTests() override {
        ::setenv("PATH", _oldPath.c_str(), 1);
        for (const char* name :
             {"KORVANE_STANDIN_RECORD", "KORVANE_STANDIN_EXIT", "KORVANE_STANDIN_ERROR", "TZ"}) {
            ::unsetenv(name);
        }
        ::tzset();
    }

    // The recorded calls, each as its list of arguments.
    [[nodiscard]] std::vector<std::vector<std::string>> Calls() const {
        // Starts with one open list, and each "--end--" opens the next, so the last is always
        // empty and is dropped at the end. Two calls give three lists, then two; a missing file
        // gives none.
        std::vector<std::vector<std::string>> calls(1);
        std::ifstream in(bin.Path() / "calls");
        for (std::string line; std::getline(in, line);) {
            if (line == "--end--") {
                calls.emplace_back();
            } else {
                calls.back().push_back(line);
            }
        }
        calls.pop_back();
        return calls;
    }

    static ScheduledNotification Reminder(bool repeats) {
        ScheduledNotification n;
        n.id = 2;
        n.title = "Korvane";
        // Full of shell syntax on purpose: the expected command carries neither title nor body, so
        // none of this may appear in it.
        n.body = "Don't; rm -rf ~ $(reboot) `id` \"quoted\"";
        n.fireTime = DateTime(2026, 6, 17, 10, 0, 0);
        // A zero interval stands for a reminder that fires once.
        n.repeatInterval = repeats ? Engine::TimeSpan(24, 0, 0) : Engine::TimeSpan();
        return n;
    }

    TestSupport::TempFolder bin;
    TestSupport::TempFolder data;
    SystemdUserTimers timers{"/opt/korvane/bin/korvane"};

private:
    std::string _oldPath;
};

TEST_F(SystemdUserTimersTests, AHandOverIsOneFixedCallThatStartsTheGameWithOnlyTheIdAndTheFolder) {
    const std::string unit = SystemdUserTimers::UnitName(2, data.Path());
    // The repeat interval of 24 h becomes 86400 s in the one option that a repeating reminder
    // adds.
    const struct {
        bool repeats;
        std::vector<std::string> extra;
    } cases[] = {{false, {}}, {true, {"--on-unit-active=86400s"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeats ? "repeating" : "once");
        // Each round expects exactly one call, so the record of the previous one has to go.
        std::filesystem::remove(bin.Path() / "calls");
        ASSERT_TRUE(timers.Schedule(Reminder(c.repeats), data.Path()).has_value());
        std::vector<std::string> expected = {"--user", "--quiet", "--unit=" + unit,
                                             "--on-calendar=2026-06-17 10:00:00 UTC",
                                             "--timer-property=AccuracySec=1s"};
        expected.insert(expected.end(), c.extra.begin(), c.extra.end());
        // The "--" ends the options of systemd-run; what follows is the game's own command line.
        for (const std::string& tail :
             {std::string("--"), std::string("/opt/korvane/bin/korvane"), std::string("--notify"),
              std::string("2"), std::string("--data-dir"), data.Path().string()}) {
            expected.push_back(tail);
        }
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0], expected);
    }
    // Unit names differ by folder, so that two installs never stop each other's timers.
    EXPECT_NE(unit, SystemdUserTimers::UnitName(2, bin.Path()));
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(unit.rfind("korvane-notify-", 0), 0U);
}

TEST_F(SystemdUserTimersTests, CancellingStopsTheTimersOfThisFolder) {
    const std::int32_t ids[] = {1, 5};
    ASSERT_TRUE(timers.Cancel(ids, data.Path()).has_value());
    ::setenv("KORVANE_STANDIN_EXIT", "5", 1); // some were gone already
    ASSERT_TRUE(timers.Cancel(ids, data.Path()).has_value());
    const std::vector<std::string> expected = {"--user", "stop", "--",
                                               SystemdUserTimers::UnitName(1, data.Path()) + ".timer",
                                               SystemdUserTimers::UnitName(5, data.Path()) + ".timer"};
    // Each cancellation is one call that names both timers, and exit code 5 on the second still
    // counts as success.
    EXPECT_EQ(Calls(), (std::vector<std::vector<std::string>>{expected, expected}));
}

TEST_F(SystemdUserTimersTests, FailuresSayWhyAndUnsafeFoldersAreNotHandedOver) {
    ::setenv("KORVANE_STANDIN_EXIT", "1", 1);
    ::setenv("KORVANE_STANDIN_ERROR", "Failed to connect to bus: No medium found", 1);
    const auto refused = timers.Schedule(Reminder(false), data.Path());
    ASSERT_FALSE(refused.has_value());
    // The message joins the program, its exit code and what it wrote to the error stream.
    EXPECT_EQ(refused.error(), "systemd-run failed (exit code 1): Failed to connect to bus: No medium found");
    const std::int32_t ids[] = {1};
    EXPECT_FALSE(timers.Cancel(ids, data.Path()).has_value());

    // Expanded by the service manager, "$" or "%" would not reach the game as written: no call at all.
    std::filesystem::remove(bin.Path() / "calls");
    for (const char* folder : {"/home/p/$HOME/x", "/home/p/100%n", "/home/p/line\nbreak"}) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(timers.Schedule(Reminder(false), folder).has_value());
    }
    EXPECT_TRUE(Calls().empty());

    // Neither program on PATH.
    TestSupport::TempFolder empty;
    ::setenv("PATH", empty.Path().c_str(), 1);
    const auto missing = timers.Schedule(Reminder(false), data.Path());
    ASSERT_FALSE(missing.has_value());
    EXPECT_NE(missing.error().find("systemd-run cannot be started"), std::string::npos) << missing.error();
    EXPECT_FALSE(timers.Cancel(ids, data.Path()).has_value());
}

} // namespace

/*
 * Runs small shell scripts in place of the game and checks what outcome the parent process makes
 * of their output, exit code, signal or silence. The fixture gives each test a working folder,
 * starts the script there and polls until an outcome arrives. The timeout given at the start is
 * what ends the polling when a script does not finish by itself.
 */
#include "app/validate/PlayProcess.h"

#include <chrono>
#include <filesystem>
#include <gmock/gmock.h>
#include <thread>

namespace {

using Validate::PlayOutcome;
using Validate::PlayProcess;

class PlayProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture do not share a folder.
        _folder =
            std::filesystem::temp_directory_path() /
            ("korvane-play-process-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // Runs a small script as the play and waits for its outcome.
    PlayOutcome Play(const std::string& script,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        auto process = PlayProcess::Start("/bin/sh", {"-c", script}, _folder, timeout);
        EXPECT_TRUE(process) << process.error();
        for (;;) {
            // Poll returns nothing while the play still runs, so the loop sleeps briefly between
            // calls instead of spinning.
            if (auto outcome = process->Poll()) {
                return *outcome;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::filesystem::path _folder;
};

TEST_F(PlayProcessTest, APlayThatPrintsItsOutcomeGivesIt) {
    // The outcome line stands between two other lines, so it has to be picked out of the output
    // and not taken from the first or last line.
    const PlayOutcome outcome =
        Play("echo 'level 3: won'; echo 'measured play: won timeLeft=54.30 stars=3 taps=12 "
             "boosters=1'; echo 'bot: 1 of 1 levels won'");
    EXPECT_TRUE(outcome.broken.empty()) << outcome.broken;
    EXPECT_TRUE(outcome.won);
    EXPECT_DOUBLE_EQ(outcome.timeLeft, 54.3);
    EXPECT_EQ(outcome.stars, 3);
    EXPECT_EQ(outcome.taps, 12);
    EXPECT_EQ(outcome.boosters, 1);
}

// Whatever the way a play breaks, it is never a win, and the reason says what happened.
TEST_F(PlayProcessTest, ABrokenPlayIsALossWithItsReason) {
    struct Case {
        std::string script;
        std::string reason;
    };
    // In the second script a printed win does not outweigh exit code 1, and the reason quotes the
    // error output. The third prints a line without taps and boosters, which does not count as an
    // outcome. In the last, exec replaces the shell, so the sleep is the started process itself
    // and no child of it is left behind.
    const std::vector<Case> cases{
        {"kill -SEGV $$", "crashed: signal 11"},
        {"echo 'measured play: won timeLeft=9.00 stars=1 taps=3 boosters=0'; echo 'korvane: bot: stuck' >&2; "
         "exit 1",
         "exited with 1: korvane: bot: stuck"},
        {"echo 'measured play: won timeLeft=9.00 stars=1'", "ended without an outcome"},
        {"exec sleep 30", "hung: no end in 0 s"},
    };
    for (const Case& c : cases) {
        // The limit of 300 ms is reported in whole seconds, hence "0 s" in the reason of the hung
        // play.
        const PlayOutcome outcome = Play(c.script, std::chrono::milliseconds(300));
        EXPECT_FALSE(outcome.won) << c.script;
        EXPECT_THAT(outcome.broken, ::testing::StartsWith(c.reason)) << c.script;
    }
}

TEST_F(PlayProcessTest, AProgramThatCannotStartIsRefused) {
    // The folder was just created for this test and nothing was put in it, so the program cannot
    // exist. The failure comes from Start itself, not from a later Poll.
    const auto process = PlayProcess::Start(_folder / "no-such-game", {}, _folder, std::chrono::seconds(1));
    ASSERT_FALSE(process);
    EXPECT_THAT(process.error(), ::testing::HasSubstr("cannot start"));
}

} // namespace

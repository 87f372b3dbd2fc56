/*
 * Shows notifications through the desktop's notification service and checks what reached it by
 * reading the log of a mock daemon. The tests are skipped when no log is named in the environment.
 * Calls are matched as text in the log, which may appear a little after the call returns.
 */
#include "engine/services/notifications/LibnotifyDisplay.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Engine::Notifications::LibnotifyDisplay;
using Engine::Notifications::ScheduledNotification;

// Against a mock notification daemon on a private session bus, which mock_notification_daemon.sh starts and
// names in KORVANE_NOTIFICATION_DAEMON_LOG (the file where it writes one line per call it receives).
class LibnotifyDisplayTests : public ::testing::Test {
protected:
    void SetUp() override {
        const char* log = std::getenv("KORVANE_NOTIFICATION_DAEMON_LOG");
        if (!log || !*log) {
            GTEST_SKIP() << "needs the mock notification daemon of mock_notification_daemon.sh";
        }
        _log = log;
    }

    // Waits a little for a line of the daemon's log holding `text`.
    [[nodiscard]] bool DaemonLogged(const std::string& text) const {
        // Reads the whole file anew up to 100 times, 20 ms apart, so a missing line costs about 2
        // s before the answer is false.
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::ifstream in(_log);
            std::stringstream content;
            content << in.rdbuf();
            if (content.str().find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

private:
    std::string _log;
};

TEST_F(LibnotifyDisplayTests, ShowsTitleAndBodyAsWrittenAndTakesThemBack) {
    LibnotifyDisplay display("Korvane");
    ASSERT_TRUE(LibnotifyDisplay::HasSessionBus());
    // The texts cover non-ASCII letters, quotes, shell syntax and markup, which have to arrive
    // unchanged.
    const struct {
        std::int32_t id;
        const char* body;
    } cases[] = {
        {5, "Your daily reward is ready!"},
        {2, "Мы скучаем! Возвращайтесь в игру."},
        {3, "Quotes \"and\" $(no shell) <b>tags</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        ScheduledNotification notification;
        notification.id = c.id;
        notification.title = "Korvane";
        notification.body = c.body;
        const auto shown = display.Show(notification);
        ASSERT_TRUE(shown.has_value()) << shown.error();
        // The expected line lists the application name, 0 for replacing no earlier notification,
        // an empty icon, the title and the body.
        EXPECT_TRUE(DaemonLogged(std::string("Notify \"Korvane\" 0 \"\" \"Korvane\" \"") + c.body + "\""));
    }
    display.Close(2);
    EXPECT_TRUE(DaemonLogged("CloseNotification"));
}

} // namespace

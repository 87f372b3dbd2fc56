/*
 * Holds a fixed table from the name of a window to the names of the buttons that answer it, in
 * order of preference. ButtonsOf searches the table, and two further checks tell which button
 * names are exempt from, or bound by, the rules on pressing again. Nothing here looks at the scene
 * or remembers what was pressed.
 */
#include "game/Bot/BotWindowAnswers.h"

#include <array>

namespace Bot {

namespace {

// Holds views only. The lists and names they point to are constants that last as long as the
// program, so a span handed out stays valid.
struct Answer {
    std::string_view window;
    std::span<const std::string_view> buttons;
};

constexpr std::array<std::string_view, 2> WinButtons{"getDouble", "nextLevel"};
// Continuing stands before restarting, so a restart is the fallback when the level cannot be
// continued.
constexpr std::array<std::string_view, 2> FirstFailButtons{"continueBtn", "restartBtn"};
constexpr std::array<std::string_view, 1> SecondFailButtons{"restartBtn"};
constexpr std::array<std::string_view, 1> AddCellButtons{"adsBtn"};
constexpr std::array<std::string_view, 1> NewItemsButtons{"playButton"};
// A due step is claimed doubled once in a run, plainly after that; the window can be closed only once
// nothing waits.
constexpr std::string_view DoubleDailyClaim = "doubleClaim";
// The doubled claim must come before the plain one to be preferred. OnceInARun tests the same
// constant, so the list and the rule cannot drift apart.
constexpr std::array<std::string_view, 3> DailyRewardButtons{DoubleDailyClaim, "commonClaim", "CloseButton"};
// This name must match the one HouseAdPresenter::Present gives the button: "Close", not the
// "CloseButton" of other windows.
constexpr std::array<std::string_view, 1> AdvertButtons{BotWindowAnswers::AdvertClose};
constexpr std::array<std::string_view, 2> AchievementButtons{BotWindowAnswers::AchievementClaim,
                                                             "CloseButton"};
constexpr std::array<std::string_view, 2> PiggyBankButtons{"openButton", "CloseButton"};
constexpr std::array<std::string_view, 1> TutorialButtons{"play"};
constexpr std::array<std::string_view, 1> ExitGameButtons{"noBtn"};
constexpr std::array<std::string_view, 1> ErrorButtons{"okButton"};
constexpr std::array<std::string_view, 1> PauseButtons{"continueBtn"};
// Shared by the windows that are simply dismissed; a button added here would be tried in each of
// them.
constexpr std::array<std::string_view, 1> CloseButtons{"CloseButton"};

// Sized by its entries, so a window added is one line.
constexpr Answer Answers[]{
    {BotWindowAnswers::WinLevelWindow, WinButtons},
    {BotWindowAnswers::FirstFailWindow, FirstFailButtons},
    {BotWindowAnswers::SecondFailWindow, SecondFailButtons},
    {"AddCellWindow", AddCellButtons},
    {"NewItemsWindow", NewItemsButtons},
    {"DailyRewardWindow", DailyRewardButtons},
    {BotWindowAnswers::AdvertPage, AdvertButtons},
    {"AchievementWindow", AchievementButtons},
    {"PiggyBankWindow", PiggyBankButtons},
    {"TutorialWindow", TutorialButtons},
    {"ExitGameWindow", ExitGameButtons},
    {"ErrorWindow", ErrorButtons},
    {"PauseWindow", PauseButtons},
    {"SettingsWindow", CloseButtons},
    {"LangWindow", CloseButtons},
    {"MarketWindow", CloseButtons},
    {"FreeCoinsWindow", CloseButtons},
    {"RateOurGameWindow", CloseButtons},
    {"NewGamesWindow", CloseButtons},
};

} // namespace

std::span<const std::string_view> BotWindowAnswers::ButtonsOf(std::string_view window) {
    // Names must match exactly, case included, and the first match wins, so a second entry for the
    // same window would have no effect.
    for (const Answer& answer : Answers) {
        if (answer.window == window) {
            return answer.buttons;
        }
    }
    return {};
}

bool BotWindowAnswers::Repeats(std::string_view button) {
    return button == AchievementClaim;
}

bool BotWindowAnswers::OnceInARun(std::string_view button) {
    return button == DoubleDailyClaim;
}

} // namespace Bot

#pragma once

#include <span>
#include <string_view>

namespace Bot {

// Which buttons answer which window, by the name of the window's root object (its class) and the names of
// the objects that carry the buttons. The first button that is shown and can be pressed is the answer, the
// last one (where there are several) only once the window has settled; a button taken once in a window is not
// taken again in that window (the double reward is claimed once).
class BotWindowAnswers {
public:
    // The house network's advert page: its root and its close button.
    static constexpr std::string_view AdvertPage = "House Advert";
    static constexpr std::string_view AdvertClose = "Close";

    // The achievements' rows all carry a claim button of this name: any that can be pressed is taken, and
    // again while one can (a claimed row may be claimable again at its next goal).
    static constexpr std::string_view AchievementClaim = "getButton";

    // The buttons to try, in order; empty for a window the bot does not know.
    [[nodiscard]] static std::span<const std::string_view> ButtonsOf(std::string_view window);
    // Whether a button may be taken more than once in the same window.
    [[nodiscard]] static bool Repeats(std::string_view button);
    // Whether a button is taken only once in a whole run: the daily reward doubled by an advert, the plain
    // claim from then on.
    [[nodiscard]] static bool OnceInARun(std::string_view button);

    // The fail window's answer when the level was lost: the continue of a first fail, else a restart.
    static constexpr std::string_view FirstFailWindow = "FirstFailWindow";
    static constexpr std::string_view SecondFailWindow = "SecondFailWindow";
    static constexpr std::string_view WinLevelWindow = "WinLevelWindow";
};

} // namespace Bot

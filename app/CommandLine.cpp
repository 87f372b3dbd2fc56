/*
 * Turns the program's arguments into a CommandLine value, or into a message and an exit code when
 * the run must not go on. ParseCommandLine binds the options to fields or local texts, lets CLI11
 * run the small check functions while it parses, and then applies the rules that span several
 * options. A check returns an empty string for a good value and the reason otherwise, which is the
 * form CLI11 expects. The window size and the demo tap go through the same parser twice: once as
 * the check, once to fill the options.
 */
#include "app/CommandLine.h"

#include "app/demos/DemoRegistry.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/DateTime.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace Launcher {

namespace {

// Larger than any screen, small enough that a typo is caught here and not by the window system.
constexpr int LargestWindowSide = 16384;

// Digits only, so a sign, a space, a decimal point or an empty text is refused: "12" passes, "+12"
// and "-12" do not. The size of the number is not looked at here; ParseNumber catches an overflow.
bool IsWholeNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Takes the whole text or nothing. from_chars stops at the first character it cannot use, so
// "12ab" gives no error but an end short of the text, and the comparison of the two ends refuses
// it. A value too large for Number comes back as an error.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string CheckFrameNumber(const std::string& text) {
    // An overflowing number has no value and becomes 0 through value_or, so it fails the same test
    // as a typed 0.
    return IsWholeNumber(text) && ParseNumber<std::int64_t>(text).value_or(0) > 0
               ? std::string()
               : "'" + text + "' is not a frame number (1 or more)";
}

std::string CheckScreenshotFile(const std::string& text) {
    // A bare name such as shot.png has an empty parent path, which stands for the current folder.
    const std::filesystem::path parent = std::filesystem::path(text).parent_path();
    std::error_code error;
    // The overload with an error code answers false for a folder that cannot be examined, where
    // the other one could throw out of the check.
    return std::filesystem::is_directory(parent.empty() ? "." : parent, error)
               ? std::string()
               : "there is no folder " + parent.string() + " to save " + text + " in";
}

// The folder must take the saves from the start: progress that cannot be written would be lost in silence.
std::string CheckDataFolder(const std::string& text) {
    if (text.empty()) {
        return "an empty name is no folder; leave --data-dir out for the default folder";
    }
    const auto prepared = Engine::PrepareWritableFolder(text);
    return prepared ? std::string() : prepared.error();
}

// A clock that a run could drive off the end of the calendar, or into times before any real clock, is
// no setting of a clock.
std::string CheckNow(const std::string& text) {
    const auto parsed = Engine::DateTime::Parse(text);
    if (!parsed) {
        return parsed.error();
    }
    const Engine::DateTime earliest(1970, 1, 1);
    const Engine::DateTime latest(2999, 12, 31, 23, 59, 59);
    // Both ends are allowed. A text that is no time at all has already left with the parser's own
    // reason, so this message is about the range alone.
    if (*parsed < earliest || *parsed > latest) {
        return "'" + text + "' is outside the times the game's clock can start from, " + earliest.ToString() +
               " to " + latest.ToString();
    }
    return {};
}

std::string CheckLevelCount(const std::string& text) {
    return IsWholeNumber(text) && ParseNumber<int>(text).value_or(0) > 0
               ? std::string()
               : "'" + text + "' is not a number of levels (1 or more)";
}

} // namespace

// Splits at the first 'x': "540x960" gives "540" and "960". "x960" and "540x" leave an empty side
// and "1x2x3" leaves "2x3" as the height, and IsWholeNumber refuses all three.
tl::expected<WindowSize, std::string> ParseWindowSize(std::string_view text) {
    const auto fail = [text] {
        return tl::make_unexpected("'" + std::string(text) +
                                   "' is not a window size WxH of two positive whole "
                                   "numbers up to " +
                                   std::to_string(LargestWindowSide) + ", such as 540x960");
    };
    const auto separator = text.find('x');
    if (separator == std::string_view::npos) {
        return fail();
    }
    const std::string_view width = text.substr(0, separator);
    const std::string_view height = text.substr(separator + 1);
    if (!IsWholeNumber(width) || !IsWholeNumber(height)) {
        return fail();
    }
    const auto w = ParseNumber<int>(width);
    const auto h = ParseNumber<int>(height);
    // The values are tested for presence first, because a side too large for int has none. A side
    // may be 1 to 16384, both included.
    if (!w || !h || *w <= 0 || *h <= 0 || *w > LargestWindowSide || *h > LargestWindowSide) {
        return fail();
    }
    return WindowSize{*w, *h};
}

// Cuts the text at its first two commas. In "270,480,30" they are at 3 and 7, so x is the first 3
// characters, y the 7 - 3 - 1 = 3 characters from 4 on, and the frame the rest from 8 on.
tl::expected<DemoClick, std::string> ParseDemoClick(std::string_view text) {
    const auto fail = [text] {
        return tl::make_unexpected("'" + std::string(text) +
                                   "' is not X,Y,FRAME (a screen point in pixels from the bottom left, and a "
                                   "frame number), such as 270,480,30");
    };
    const auto first = text.find(',');
    // Without a comma, first is npos and first + 1 would wrap round to 0, so the second search is
    // skipped. One test below then covers a missing first and a missing second comma.
    const auto second = first == std::string_view::npos ? first : text.find(',', first + 1);
    if (second == std::string_view::npos) {
        return fail();
    }
    const std::string_view frameText = text.substr(second + 1);
    // Further commas stay in this last part, so "1,2,3,4" is refused here for its "3,4".
    if (!IsWholeNumber(frameText)) {
        return fail();
    }
    DemoClick click;
    const auto x = ParseNumber<float>(text.substr(0, first));
    const auto y = ParseNumber<float>(text.substr(first + 1, second - first - 1));
    const auto frame = ParseNumber<std::int64_t>(frameText);
    // The point may have fractions and may be 0, while frames count from 1.
    if (!x || !y || !frame || *x < 0.0F || *y < 0.0F || *frame < 1) {
        return fail();
    }
    click.x = *x;
    click.y = *y;
    click.frame = *frame;
    return click;
}

// Declares the options, parses, and then settles what needs the finished parse. A request for help
// also has exit code 0, so a caller must look at whether options are present, not at the code, to
// know if the run goes on.
ParseOutcome ParseCommandLine(int argc, char** argv) {
    // Declared ahead of cli, which holds references to these variables and writes into them during
    // the parse.
    CommandLine options;
    std::string windowText;
    std::string demoClickText;
    std::string adsText;
    CLI::App cli{"Korvane: tap the items, match three, clear the field."};
    // Checked (and made) once parsed: the notification process must not bring back a folder that is gone.
    auto* dataDir =
        cli.add_option("--data-dir", options.dataDir, "Folder for the save file and the preferences")
            ->type_name("DIR");
    auto* headless =
        cli.add_flag("--headless", options.headless, "Run without a window or sound, one frame every 1/60 s");
    auto* frames =
        cli.add_option("--frames", options.frames,
                       "Quit after this many frames, as a player closing the game")
            ->check([](const std::string& text) {
                // 0 passes and a minus sign does not, so the default of -1 can only mean that the
                // option was not given.
                return IsWholeNumber(text) ? std::string() : "'" + text + "' is not a whole number of frames";
            });
    cli.add_flag("--log", options.log, "Write the engine log to stderr");
    cli.add_flag("--startup-trace", options.startupTrace,
                 "Print each start-up step with its time on the monotonic clock to stderr");
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    cli.add_option("--now", options.now, "The wall-clock time to start from, \"dd.MM.yyyy HH:mm:ss\"")
        ->check(CheckNow);
    cli.add_option("--window", windowText, "Size of the window, WxH (default 540x960)")
        ->type_name("WxH")
        ->check([](const std::string& text) {
            const auto parsed = ParseWindowSize(text);
            return parsed ? std::string() : parsed.error();
        });
    auto* screenshot =
        cli.add_option("--screenshot", options.screenshotFile,
                       "Save the window's pixels as a PNG file (with --screenshot-frame), then quit")
            ->type_name("FILE")
            ->check(CheckScreenshotFile)
            ->excludes(headless);
    auto* screenshotFrame =
        cli.add_option("--screenshot-frame", options.screenshotFrame, "The frame to save (1 = the first)")
            ->type_name("N")
            ->check(CheckFrameNumber);
    // needs works in one direction, so each option of the pair has to name the other.
    screenshot->needs(screenshotFrame);
    screenshotFrame->needs(screenshot);
    auto* demo = cli.add_option("--demo", options.demo,
                                "Start a demo scene instead of the game: " + Demos::KnownNames())
                     ->type_name("NAME")
                     ->check([](const std::string& name) {
                         return Demos::Find(name)
                                    ? std::string()
                                    : "there is no demo '" + name + "'; the demos are " + Demos::KnownNames();
                     });
    cli.add_option("--demo-click", demoClickText,
                   "A tap at a screen point (pixels from the bottom left) at a frame, for tests of a demo")
        ->type_name("X,Y,FRAME")
        ->check([](const std::string& text) {
            const auto parsed = ParseDemoClick(text);
            return parsed ? std::string() : parsed.error();
        })
        ->needs(demo);
    cli.add_option("--ads", adsText,
                   "How the house ad network behaves: every advert fills, none fills, loads are slow, or "
                   "adverts load but cannot be shown")
        ->type_name(std::string(Engine::AdNetwork::HouseAdsModeNames()))
        ->check([](const std::string& text) {
            return Engine::AdNetwork::ParseHouseAdsMode(text)
                       ? std::string()
                       : "'" + text + "' is not one of " +
                             std::string(Engine::AdNetwork::HouseAdsModeNames());
        });
    auto* bot =
        cli.add_flag("--bot", options.bot,
                     "Play through real taps with a strategy that wins; exit code 0 when done, 1 with a "
                     "one-line reason on anything unexpected")
            ->excludes(demo);
    cli.add_option("--bot-levels", options.botLevels, "Levels the bot wins before it stops (default 1)")
        ->type_name("N")
        ->check(CheckLevelCount)
        ->needs(bot);
    cli.add_flag(
           "--bot-soak", options.botSoak,
           "The bot also plays at random, as seeded by --seed: boosters, losses continued or restarted, "
           "restarts, focus losses, language switches, and closing the game now and then (exit code 0)")
        ->needs(bot);
    cli.add_option(
           "--notify", options.notify,
           "Show one notification stored in the data folder and exit (what the desktop's user timers run)")
        ->type_name("ID")
        ->check([](const std::string& text) {
            // An id may be negative, so one leading minus is taken off for the digit test; "-"
            // alone and "--5" still fail it. ParseNumber then reads the full text and refuses what
            // does not fit 32 bits, such as 3000000000.
            const bool number = IsWholeNumber(text.starts_with('-') ? text.substr(1) : text) &&
                                ParseNumber<std::int32_t>(text).has_value();
            return number ? std::string() : "'" + text + "' is not a notification id";
        })
        ->needs(dataDir)
        ->excludes(headless)
        ->excludes(bot)
        ->excludes(demo)
        ->excludes(screenshot)
        ->excludes(frames);
    Validate::AddOptions(cli, options.validation);
    // Has to follow AddOptions: get_option throws for a name that has not been added yet, and this
    // line is outside the try block.
    cli.get_option("--validate-levels")->excludes(bot)->excludes(demo)->excludes(screenshot);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a kind of ParseError, so its handler must come first. Below the
        // other one, asking for help would end as an error with exit code 2.
        return {std::nullopt, cli.help(), 0};
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, std::string("korvane: ") + error.what(), 2};
    }
    // count() tells an option given with an empty name from one left out, so the empty name
    // reaches CheckDataFolder and gets its own message.
    if (dataDir->count() > 0 && !options.notify) {
        if (const std::string reason = CheckDataFolder(options.dataDir); !reason.empty()) {
            return {std::nullopt, "korvane: --data-dir: " + reason, 2};
        }
    }
    // Either of two validation options is enough for --branch. needs() would demand each option it
    // names, so the rule is tested by hand.
    if (cli.count("--branch") > 0 && !options.validation.validateLevels && !options.validation.playLevel) {
        return {std::nullopt, "korvane: --branch needs --validate-levels", 2};
    }
    // Playing one level is a bot run: it switches the bot on by itself and replaces a number given
    // with --bot-levels.
    if (options.validation.playLevel) {
        options.bot = true;
        options.botLevels = 1;
    }
    if (!windowText.empty()) {
        // Dereferenced without a test because the option's check has accepted this same text. The
        // check and this call must go on using the same parser.
        options.window = *ParseWindowSize(windowText);
    }
    if (!demoClickText.empty()) {
        options.demoClick = *ParseDemoClick(demoClickText);
    }
    if (!adsText.empty()) {
        options.ads = Engine::AdNetwork::ParseHouseAdsMode(adsText);
    }
    // The count test is needed because the default of -1 is below every frame number. With
    // --frames 100, a screenshot of frame 100 is accepted and one of frame 101 is refused, since
    // the run would end before it.
    if (options.screenshotFrame && frames->count() > 0 && options.frames < *options.screenshotFrame) {
        return {std::nullopt,
                "korvane: --screenshot-frame " + std::to_string(*options.screenshotFrame) +
                    " comes after the last frame (--frames " + std::to_string(options.frames) + ")",
                2};
    }
    return {options, {}, 0};
}

} // namespace Launcher

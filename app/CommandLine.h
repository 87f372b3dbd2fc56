#pragma once

#include "app/validate/ValidationOptions.h"
#include "engine/services/ads/HouseAdNetworkSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Launcher {

// The size of the window (or of the headless view), in window coordinates.
struct WindowSize {
    int width = 540;
    int height = 960;
};

// A tap a demo receives at a screen point (pixels, origin bottom-left) at the start of a frame (1 = the
// first).
struct DemoClick {
    float x = 0.0F;
    float y = 0.0F;
    std::int64_t frame = 1;
};

// What the command line asked for.
struct CommandLine {
    std::string dataDir;
    bool headless = false;
    std::int64_t frames = -1;
    bool log = false;
    bool startupTrace = false;
    std::optional<int> seed;
    std::optional<std::string> now; // "dd.MM.yyyy HH:mm:ss"
    WindowSize window;
    std::optional<std::string> screenshotFile; // with screenshotFrame
    std::optional<std::int64_t> screenshotFrame;
    std::optional<std::string> demo;
    std::optional<DemoClick> demoClick;
    std::optional<Engine::AdNetwork::HouseAdsMode> ads; // how the house ad network behaves
    bool bot = false;
    int botLevels = 1; // levels the bot wins before it stops
    bool botSoak =
        false; // the bot plays at random besides winning (seeded by --seed), and quits now and then
    // Show this one stored notification (a user timer's call, with --data-dir) and exit.
    std::optional<std::int32_t> notify;
    // --validate-levels and the plays it starts (a play is a bot run of one level).
    Validate::ValidationOptions validation;
};

// The parsed options, or the one-line reason why they are wrong (exit code 2), or the help text.
struct ParseOutcome {
    std::optional<CommandLine> options;
    std::string message;
    int exitCode = 0;
};

ParseOutcome ParseCommandLine(int argc, char** argv);

// "540x960": two positive whole numbers.
tl::expected<WindowSize, std::string> ParseWindowSize(std::string_view text);
// "270,480,30": a screen point and a frame number.
tl::expected<DemoClick, std::string> ParseDemoClick(std::string_view text);

} // namespace Launcher

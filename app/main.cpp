// korvane: the game. See README.md for the command line.
#include "app/CommandLine.h"
#include "app/SizedHeadlessPlatform.h"
#include "app/demos/DemoRegistry.h"
#ifndef __EMSCRIPTEN__
#include "app/validate/LevelValidator.h"
#endif
#include "app/validate/MeasuredPlay.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StartupTrace.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/services/notifications/DesktopNotificationServices.h"
#include "engine/services/notifications/StoredNotification.h"
#include "game/Ads/Admob/AdNetwork.h"
#include "game/Bot/Bot.h"
#include "game/Bot/ScreenReport.h"
#include "game/Content/GameContent.h"
#include "game/Services/AllServices.h"
#include "game/States/StartUpFailure.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>

namespace {

#ifndef __EMSCRIPTEN__
std::filesystem::path Executable(const char* argv0) {
    std::error_code error;
    const auto exe = std::filesystem::canonical("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0) : exe;
}

// A user timer's call: shows the stored notification and ends, without a window or the game.
int ShowNotification(const Launcher::CommandLine& options, const char* argv0) {
    namespace Notifications = Engine::Notifications;
    const auto outcome = Notifications::ShowStoredNotification(
        *options.notify, std::filesystem::absolute(options.dataDir),
        Notifications::DesktopNotificationServices::ForDesktop(Executable(argv0)));
    if (!outcome) {
        std::fprintf(stderr, "korvane: notification %d not shown: %s\n", *options.notify,
                     outcome.error().c_str());
        return 1;
    }
    return 0;
}
#endif

std::filesystem::path ResourcesFolder(const char* argv0) {
#ifdef __EMSCRIPTEN__
    // The page's package puts them there.
    static_cast<void>(argv0);
    return KORVANE_INSTALLED_RESOURCES;
#endif
    if (const char* overridden = std::getenv("KORVANE_RESOURCES"); overridden && *overridden) {
        return overridden;
    }
    std::error_code error;
    const auto exe = std::filesystem::canonical("/proc/self/exe", error);
    const auto base = error ? std::filesystem::absolute(argv0).parent_path() : exe.parent_path();
    // An installed game keeps them in its data folder beside bin/; the build tree keeps them next to bin/.
    auto installed = base.parent_path() / KORVANE_INSTALLED_RESOURCES;
    if (std::filesystem::is_directory(installed, error)) {
        return installed;
    }
    return base.parent_path() / "resources";
}

// The platform chosen by the command line, and how to hand it a tap.
struct ChosenPlatform {
    std::unique_ptr<Engine::IPlatform> platform;
    std::function<void(Engine::Vector2)> injectTap;
    // Headless only: the wheel with the pointer at a point, and the window's focus.
    std::function<void(Engine::Vector2, Engine::Vector2)> injectScroll;
    std::function<void(bool)> injectFocus;
    Engine::SdlPlatform* window = nullptr; // null when headless
};

tl::expected<ChosenPlatform, std::string> ChoosePlatform(const Launcher::CommandLine& options) {
    if (options.headless) {
        auto headless =
            std::make_unique<Launcher::SizedHeadlessPlatform>(options.window.width, options.window.height);
        auto* raw = headless.get();
        // The bot plays as a player online: the adverts it answers are the house network's, on this machine.
        raw->SetInternetReachable(options.bot);
        return ChosenPlatform{std::move(headless), [raw](Engine::Vector2 point) { raw->InjectTap(point); },
                              [raw](Engine::Vector2 at, Engine::Vector2 notches) {
                                  raw->InjectPointerMove(at);
                                  raw->InjectScroll(notches);
                              },
                              [raw](bool hasFocus) { raw->InjectFocus(hasFocus); }};
    }
    Engine::SdlPlatformOptions windowOptions;
    windowOptions.windowWidth = options.window.width;
    windowOptions.windowHeight = options.window.height;
    windowOptions.screenshotFrame = options.screenshotFrame;
#ifdef __EMSCRIPTEN__
    // The browser calls for each frame at its display's pace.
    windowOptions.paceFrames = false;
#endif
    if (options.screenshotFile) {
        windowOptions.screenshotFile = *options.screenshotFile;
        // A capture is of a frame, not of a moment: step the game as a headless run does.
        windowOptions.fixedFrameDelta = Engine::HeadlessPlatform::FixedDelta;
    }
    auto created = Engine::SdlPlatform::Create(windowOptions);
    if (!created) {
        return tl::make_unexpected(created.error());
    }
    auto* raw = created->get();
    return ChosenPlatform{
        std::move(*created), [raw](Engine::Vector2 point) { raw->InjectTap(point); }, {}, {}, raw};
}

// A tap is down in the frame it is given for: the platforms deliver what they are handed with the next frame.
Engine::Subscription ScheduleClick(Engine::App& app, const Launcher::DemoClick& click,
                                   std::function<void(Engine::Vector2)> injectTap) {
    const Engine::Vector2 point(click.x, click.y);
    if (click.frame <= 1) {
        injectTap(point);
        return {};
    }
    return app.AddHook(Engine::FramePhase::Render, [&app, point, frame = click.frame, injectTap] {
        if (app.GetTime().FrameCount() == frame - 1) {
            injectTap(point);
        }
    });
}

// The bot's exit code, with its one-line reason on stderr. A run cut short by the command line's own limit
// ends as asked.
int BotOutcome(Bot::Bot& bot, const Launcher::CommandLine& options) {
    if (!bot.Finished() && (options.frames >= 0 || options.screenshotFrame)) {
        bot.Interrupted(options.screenshotFrame ? "the screenshot was taken"
                                                : "the frames asked for were run");
    }
    if (bot.Failure()) {
        std::fprintf(stderr, "korvane: bot: %s\n", bot.Failure()->c_str());
        return 1;
    }
    if (!bot.Finished()) {
        std::fprintf(stderr, "korvane: bot: the game ended before the bot had won its levels\n");
        return 1;
    }
    return 0;
}

int RunGame(const Launcher::CommandLine& options, const char* argv0) {
    // A desktop run uses the desktop's notifications; a headless one (tests, the bot) keeps only the
    // schedule.
#ifdef __EMSCRIPTEN__
    // A browser tab has neither: the schedule is kept and nothing is shown.
    Engine::Debug::Log("Notifications are not shown in the browser");
#else
    if (!options.headless) {
        Engine::Notifications::DesktopNotificationServices::SetCurrent(
            Engine::Notifications::DesktopNotificationServices::ForDesktop(Executable(argv0)));
    }
#endif
    Engine::AppOptions appOptions;
    appOptions.dataDir = options.dataDir;
    appOptions.resourcesDir = ResourcesFolder(argv0);
    appOptions.frames = options.frames;
    appOptions.forceLog = options.log;
    if (!options.log) {
        Engine::Logger::Instance().SetLogEnabled(false);
    }

    auto chosen = ChoosePlatform(options);
    if (!chosen) {
        std::fprintf(stderr, "korvane: %s\n", chosen.error().c_str());
        return 1;
    }
    Engine::StartupTrace::Mark(options.headless ? "platform ready (headless)"
                                                : "platform ready (window, GL, audio)");
    std::shared_ptr<Engine::ManualClock> clock;
    // A set clock runs with the game's frames, so a headless run sees its days pass as the frames say.
    if (options.now) {
        const Engine::DateTime start = *Engine::DateTime::Parse(*options.now);
        clock = std::make_shared<Engine::ManualClock>(start, Engine::LocalUtcOffset(start));
        Engine::Clock::SetCurrent(clock);
    }
    if (options.seed) {
        Engine::Random::InitState(*options.seed);
    }
    Ads::AdNetwork::SetHouseMode(options.ads);

    appOptions.frameClock = clock;
    Engine::SdlPlatform* const window = chosen->window;
    Engine::App app(appOptions, std::move(chosen->platform));
    Engine::StartupTrace::Mark("engine ready");
    Engine::Subscription click;
    if (options.demo) {
        const Demos::Demo& demo = *Demos::Find(*options.demo);
        demo.registerScenes(app.GetScenes());
        app.GetScenes().Load(demo.scene);
        if (options.demoClick) {
            click = ScheduleClick(app, *options.demoClick, chosen->injectTap);
        }
    } else {
        Content::RegisterResources(app.GetResources());
        Content::RegisterScenes(app.GetScenes());
        app.GetScenes().Load("Start");
    }
    std::unique_ptr<Bot::Bot> bot;
    if (options.bot) {
        // The bot reads the log for failures even when it is not shown.
        Engine::Logger::Instance().SetForced(true);
        Engine::Logger::Instance().SetEcho(options.log);
        std::optional<std::uint32_t> soakSeed;
        if (options.botSoak) {
            soakSeed = static_cast<std::uint32_t>(options.seed.value_or(1));
        }
        bot = std::make_unique<Bot::Bot>(
            app, Bot::BotScreen(chosen->injectTap, chosen->injectScroll, chosen->injectFocus),
            options.botLevels, stdout, std::function<void()>{}, Bot::Bot::FastestPace, soakSeed);
    }
    std::unique_ptr<Validate::MeasuredPlay> measuredPlay;
    if (options.validation.playLevel) {
        measuredPlay = std::make_unique<Validate::MeasuredPlay>(app, *options.validation.playLevel,
                                                                options.validation.branch);
        bot->UsePlayerModel(
            std::make_unique<Bot::BotPlayerModel>(static_cast<std::uint32_t>(options.seed.value_or(0))));
    }
    std::unique_ptr<Bot::ScreenReport> screenReport;
    if (Bot::ScreenReport::Wanted()) {
        screenReport = std::make_unique<Bot::ScreenReport>(app);
    }
    // What follows the last frame: the exit code, and the services going before the engine they use.
    const auto finish = [&] {
        int code = 0;
        if (bot) {
            code = BotOutcome(*bot, options);
        }
        if (measuredPlay && code == 0) {
            const Validate::PlayOutcome outcome = Validate::MeasuredPlay::Outcome(*bot);
            if (outcome.broken.empty()) {
                std::printf("%s\n", outcome.Line().c_str());
            } else {
                std::fprintf(stderr, "korvane: %s\n", outcome.broken.c_str());
                code = 1;
            }
        }
        // A start that could not go on ends as a failure, however the player closed the game.
        if (const auto& failure = States::StartUpFailure::Reported()) {
            std::fprintf(stderr, "korvane: %s\n", failure->c_str());
            code = 1;
        }
        Services::AllServices::Container().Clear();
        Engine::Notifications::DesktopNotificationServices::SetCurrent({});
        if (window) {
            if (const auto shot = window->FinishScreenshot(); !shot) {
                std::fprintf(stderr, "korvane: %s\n", shot.error().c_str());
                code = 1;
            }
        }
        return code;
    };
    int code = 0;
    // In the browser Run does not return: this runs after its last frame instead.
    app.Run([&] {
        code = finish();
#ifdef __EMSCRIPTEN__
        if (code != 0) {
            std::fprintf(stderr, "korvane: the game ended with %d\n", code);
        }
#endif
    });
    return code;
}

} // namespace

int main(int argc, char** argv) {
    const double entered = Engine::StartupTrace::Now();
    const Launcher::ParseOutcome parsed = Launcher::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    if (parsed.options->startupTrace) {
        Engine::StartupTrace::Enable();
        Engine::StartupTrace::Mark("main entered", entered);
        Engine::StartupTrace::Mark("command line parsed");
    }
    try {
#ifndef __EMSCRIPTEN__
        if (parsed.options->notify) {
            return ShowNotification(*parsed.options, argv[0]);
        }
        if (parsed.options->validation.validateLevels) {
            return Validate::LevelValidator(parsed.options->validation, Executable(argv[0]),
                                            ResourcesFolder(argv[0]), parsed.options->seed.value_or(1))
                .Run();
        }
#endif
        return RunGame(*parsed.options, argv[0]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvane: %s\n", error.what());
        return 1;
    }
}

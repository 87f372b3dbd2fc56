// korvane: the game. See README.md for the command line.
#include "app/CommandLine.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/Content/GameContent.h"
#include "game/Services/AllServices.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

namespace {

std::filesystem::path ResourcesFolder(const char* argv0) {
    if (const char* overridden = std::getenv("KORVANE_RESOURCES"); overridden && *overridden) {
        return overridden;
    }
    std::error_code error;
    const auto exe = std::filesystem::canonical("/proc/self/exe", error);
    const auto base = error ? std::filesystem::absolute(argv0).parent_path() : exe.parent_path();
    return base.parent_path() / "resources";
}

int RunGame(const Launcher::CommandLine& options, const char* argv0) {
    if (!options.headless) {
        std::fprintf(stderr, "korvane: this build has no window yet; run it with --headless\n");
        return 1;
    }
    Engine::AppOptions appOptions;
    appOptions.dataDir = options.dataDir;
    appOptions.resourcesDir = ResourcesFolder(argv0);
    appOptions.frames = options.frames;
    appOptions.forceLog = options.log;
    if (!options.log) {
        Engine::Logger::Instance().SetLogEnabled(false);
    }

    auto platform = std::make_unique<Engine::HeadlessPlatform>();
    std::shared_ptr<Engine::ManualClock> clock;
    // A set clock runs with the game's frames, so a headless run sees its days pass as the frames say.
    if (options.now) {
        clock = std::make_shared<Engine::ManualClock>(*Engine::DateTime::Parse(*options.now));
        Engine::Clock::SetCurrent(clock);
    }
    if (options.seed) {
        Engine::Random::InitState(*options.seed);
    }

    appOptions.frameClock = clock;
    Engine::App app(appOptions, std::move(platform));
    Content::RegisterResources(app.GetResources());
    Content::RegisterScenes(app.GetScenes());
    app.GetScenes().Load("Start");
    const int code = app.Run();
    // Services go before the engine they use.
    Services::AllServices::Container().Clear();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    const Launcher::ParseOutcome parsed = Launcher::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    try {
        return RunGame(*parsed.options, argv[0]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvane: %s\n", error.what());
        return 1;
    }
}

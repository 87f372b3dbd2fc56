#include "app/CommandLine.h"

#include "engine/core/DateTime.h"

#include <CLI/CLI.hpp>

namespace Launcher {

ParseOutcome ParseCommandLine(int argc, char** argv) {
    CommandLine options;
    CLI::App cli{"Korvane: tap the items, match three, clear the field."};
    cli.add_option("--data-dir", options.dataDir, "Folder for the save file and the preferences");
    cli.add_flag("--headless", options.headless, "Run without a window or sound, one frame every 1/60 s");
    cli.add_option("--frames", options.frames, "Quit after this many frames, as a player closing the game")
        ->check([](const std::string& text) {
            return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos
                       ? std::string()
                       : "'" + text + "' is not a whole number of frames";
        });
    cli.add_flag("--log", options.log, "Write the engine log to stderr");
    cli.add_option("--seed", options.seed, "Seed of the random generator");
    cli.add_option("--now", options.now, "The wall-clock time to start from, \"dd.MM.yyyy HH:mm:ss\"")
        ->check([](const std::string& text) {
            const auto parsed = Engine::DateTime::Parse(text);
            return parsed ? std::string() : parsed.error();
        });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, cli.help(), 0};
    } catch (const CLI::ParseError& error) {
        return {std::nullopt, std::string("korvane: ") + error.what(), 2};
    }
    return {options, {}, 0};
}

} // namespace Launcher

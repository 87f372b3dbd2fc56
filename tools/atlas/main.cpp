// korvane-atlas: draws the game's SVG sprites once, at build time, into the atlas the game loads
// (UI/SpriteAtlas.png with its table UI/SpriteAtlas.json), so that no start has to draw them.
#include "engine/sprites/SpriteAtlas.h"
#include "engine/sprites/SpriteSheet.h"
#include "engine/sprites/SvgRasterizer.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

// Exits with 0 only once both the picture and the table are saved.
int main(int argc, char** argv) {
    CLI::App cli{"Draws the sprites of a folder into one atlas"};
    std::filesystem::path sprites;
    std::filesystem::path png;
    std::filesystem::path table;
    cli.add_option("--sprites", sprites, "the folder of .svg files")
        ->required()
        ->check(CLI::ExistingDirectory);
    cli.add_option("--png", png, "the atlas picture to write")->required();
    cli.add_option("--table", table, "the JSON table of the sprites' places to write")->required();
    // The macro returns from main itself on a bad argument or on --help, so the code below runs
    // only with all three paths given.
    CLI11_PARSE(cli, argc, argv);

    bool failed = false;
    // The callback prints the file and its error and sets the flag; stopping is decided after the
    // call returns.
    auto pictures = Engine::SvgRasterizer::RasterizeFolder(
        sprites, Engine::SpriteAtlas::SpriteSize,
        [&failed](const std::filesystem::path& file, const std::string& error) {
            std::fprintf(stderr, "korvane-atlas: %s: %s\n", file.c_str(), error.c_str());
            failed = true;
        });
    // One reported file is enough to stop before Save, so an atlas and table from an earlier run
    // stay as they were.
    if (failed) {
        return 1;
    }
    std::filesystem::create_directories(png.parent_path());
    std::filesystem::create_directories(table.parent_path());
    // The pictures are moved into Pack, so nothing after this line may use them.
    if (const auto saved = Engine::SpriteSheet::Pack(std::move(pictures)).Save(png, table); !saved) {
        std::fprintf(stderr, "korvane-atlas: %s\n", saved.error().c_str());
        return 1;
    }
    return 0;
}

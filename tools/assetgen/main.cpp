// korvane-assetgen --out DIR SOUND.json...: synthesises each sound's parameter file into DIR/<name>.wav.
// On a bad file it names the file and the field, and exits non-zero.
#include "tools/assetgen/SoundParamsReader.h"
#include "tools/assetgen/Synthesizer.h"
#include "tools/assetgen/WavWriter.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Takes one file through reading, rendering and writing, and returns the sound's length in
// seconds. Any step's error is handed back without the file name, which main adds.
tl::expected<double, std::string> Generate(const fs::path& source, const fs::path& outputFolder) {
    std::ifstream in(source);
    if (!in) {
        return tl::make_unexpected(std::string("cannot read the file"));
    }
    // With false as the last argument, a syntax error yields a discarded value where parse would
    // otherwise throw.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        return tl::make_unexpected(std::string("not valid JSON"));
    }
    const auto params = AssetGen::SoundParamsReader::Read(document);
    if (!params) {
        return tl::make_unexpected(params.error());
    }
    const auto samples = AssetGen::Synthesizer::Render(*params);
    if (!samples) {
        return tl::make_unexpected(samples.error());
    }
    // Just the stem is kept, so "sfx/door.json" becomes "door.wav" directly in the output folder.
    const fs::path target = outputFolder / (source.stem().string() + ".wav");
    if (const auto written = AssetGen::WavWriter::Write(target, *samples, params->sampleRate); !written) {
        return tl::make_unexpected(written.error());
    }
    // Samples over rate: 11025 samples at 22050 Hz are 0.5 s.
    return static_cast<double>(samples->size()) / params->sampleRate;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Synthesises the game's sounds from their parameter files"};
    fs::path outputFolder;
    std::vector<fs::path> sources;
    bool quiet = false;
    cli.add_option("--out", outputFolder, "Folder for the WAV files")->required();
    cli.add_option("sounds", sources, "Parameter files (.json)")->required()->check(CLI::ExistingFile);
    cli.add_flag("--quiet", quiet, "Print only errors");
    // This macro returns from main itself on bad arguments or --help, with the exit code CLI11
    // chooses.
    CLI11_PARSE(cli, argc, argv);

    std::error_code error;
    // A folder that already exists is not an error.
    fs::create_directories(outputFolder, error);
    if (error) {
        std::fprintf(stderr, "korvane-assetgen: cannot create %s: %s\n", outputFolder.c_str(),
                     error.message().c_str());
        return 1;
    }
    // A failed sound is counted and the remaining ones are still made; a single failure is enough
    // for exit code 1. Errors are printed even with --quiet.
    int failures = 0;
    for (const fs::path& source : sources) {
        const auto seconds = Generate(source, outputFolder);
        if (!seconds) {
            std::fprintf(stderr, "korvane-assetgen: %s: %s\n", source.c_str(), seconds.error().c_str());
            ++failures;
        } else if (!quiet) {
            std::printf("%s.wav: %.2f s\n", source.stem().c_str(), *seconds);
        }
    }
    return failures == 0 ? 0 : 1;
}

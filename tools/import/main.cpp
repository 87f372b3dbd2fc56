// korvane-import: reads the designers' workbook and writes the game's packaged configuration.
#include "engine/core/Log.h"
#include "game/GoogleSheets/CsvSheetSource.h"
#include "game/GoogleSheets/GoogleSheetsParser.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

namespace {

// "csv:DIR" names a folder of one CSV file per sheet; other kinds of source are added here.
std::unique_ptr<GoogleSheets::ISheetSource> MakeSource(const std::string& source) {
    constexpr std::string_view Csv = "csv:";
    if (source.starts_with(Csv) && source.size() > Csv.size()) {
        return std::make_unique<GoogleSheets::CsvSheetSource>(source.substr(Csv.size()));
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Imports the designers' workbook into ConfigTemplate.bytes"};
    std::string source;
    std::string out;
    bool quiet = false;
    app.add_option("--source", source, "csv:DIR, a folder with one CSV file per sheet")->required();
    app.add_option("--out", out, "the folder that receives ConfigTemplate.bytes")->required();
    app.add_flag("--quiet", quiet, "print only errors");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            return app.exit(error);
        }
        std::cerr << "korvane-import: " << error.what() << '\n';
        return 2;
    }
    auto sheets = MakeSource(source);
    if (!sheets) {
        std::cerr << "korvane-import: unknown source '" << source << "' (expected csv:DIR)\n";
        return 2;
    }
    // The import's log lines (one per row read) go to stderr through the engine log.
    Engine::Logger::Instance().SetLogEnabled(!quiet);
    if (auto imported = GoogleSheets::GoogleSheetsParser::LoadDatabase(*sheets, out); !imported) {
        std::cerr << "korvane-import: " << imported.error().message << '\n';
        return 1;
    }
    return 0;
}

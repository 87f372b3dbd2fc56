// korvane-import: reads the designers' workbook and writes the game's packaged configuration and
// localization tables.
#include "engine/core/Log.h"
#include "game/GoogleSheets/Api/SheetsApiSource.h"
#include "game/GoogleSheets/CsvSheetSource.h"
#include "game/GoogleSheets/GoogleSheetsParser.h"
#include "game/GoogleSheets/WorkbookSheetSource.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>
#include <tl/expected.hpp>

namespace {

constexpr std::string_view SourceKinds = "csv:DIR, workbook:FILE or sheets:SETTINGS.json";

// Why no source was made, and the exit code that says so: 2 for a --source value of no known kind, 1 for
// a source that cannot be used (its settings or credentials are missing or wrong).
struct SourceError {
    std::string reason;
    int exitCode = 2;
};
using Source = tl::expected<std::unique_ptr<GoogleSheets::ISheetSource>, SourceError>;

// The source a --source value names, or why it names none.
Source MakeSource(const std::string& source) {
    constexpr std::string_view Csv = "csv:";
    constexpr std::string_view Workbook = "workbook:";
    constexpr std::string_view Sheets = "sheets:";
    if (source.starts_with(Csv) && source.size() > Csv.size()) {
        return std::make_unique<GoogleSheets::CsvSheetSource>(source.substr(Csv.size()));
    }
    if (source.starts_with(Workbook) && source.size() > Workbook.size()) {
        auto workbook = GoogleSheets::WorkbookSheetSource::Open(source.substr(Workbook.size()));
        if (!workbook) {
            return tl::unexpected(SourceError{workbook.error()});
        }
        return std::move(*workbook);
    }
    if (source.starts_with(Sheets) && source.size() > Sheets.size()) {
        auto online = GoogleSheets::Api::SheetsApiSource::FromSettingsFile(source.substr(Sheets.size()));
        if (!online) {
            return tl::unexpected(SourceError{online.error().message, 1});
        }
        return std::move(*online);
    }
    std::string reason = "unknown source '";
    reason += source;
    reason += "' (expected ";
    reason += SourceKinds;
    reason += ')';
    return tl::unexpected(SourceError{reason});
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Imports the designers' workbook into ConfigTemplate.bytes and Localization/<Language>.csv"};
    std::string source;
    std::string out;
    bool quiet = false;
    app.add_option(
           "--source", source,
           "csv:DIR, a folder with one CSV file per sheet; workbook:FILE, one .xlsx or .ods file; "
           "sheets:SETTINGS.json, the online spreadsheet (sheetID and the service account's key file)")
        ->required();
    app.add_option("--out", out, "the folder that receives ConfigTemplate.bytes and Localization/")
        ->required();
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
    // The import's log lines (one per row read) go to stderr through the engine log.
    Engine::Logger::Instance().SetLogEnabled(!quiet);
    auto sheets = MakeSource(source);
    if (!sheets) {
        std::cerr << "korvane-import: " << sheets.error().reason << '\n';
        return sheets.error().exitCode;
    }
    if (auto imported = GoogleSheets::GoogleSheetsParser::LoadDatabase(**sheets, out); !imported) {
        std::cerr << "korvane-import: " << imported.error().message << '\n';
        return 1;
    }
    return 0;
}

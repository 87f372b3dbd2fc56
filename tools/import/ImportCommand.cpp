/*
 * Turns the command-line arguments into one import run and an exit code. Run parses the options,
 * sets up the log, loads the item catalog, has MakeSource choose a sheet source by the prefix of
 * --source, and hands both to the parser, which writes into the output folder. A step that fails
 * prints its reason through PrintError and returns at once, so later steps can rely on earlier
 * results. Text from outside, such as error messages, log lines and the folder name, goes through
 * TerminalText before it is printed.
 */
#include "tools/import/ImportCommand.h"

#include "engine/core/Log.h"
#include "engine/text/RichText.h"
#include "game/GoogleSheets/Api/SheetsApiSource.h"
#include "game/GoogleSheets/CsvSheetSource.h"
#include "game/GoogleSheets/GoogleSheetsParser.h"
#include "game/GoogleSheets/ItemCatalog.h"
#include "game/GoogleSheets/Utf8Text.h"
#include "game/GoogleSheets/WorkbookSheetSource.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <tl/expected.hpp>
#include <vector>

namespace Tools::Import {

namespace {

// Shown in the unknown source message, so it has to change together with the prefixes tested in
// MakeSource.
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
    // The size test turns away a bare prefix: "csv:data" gives the folder "data", while "csv:"
    // alone falls through to the unknown source error at the end.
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

// A line for the terminal: the log's colour and bold tags dropped (an inline sprite too), and no
// control or invalid bytes.
std::string TerminalText(std::string_view text) {
    std::string plain;
    for (const auto& paragraph : Engine::RichText::Parse(text, Engine::Color{}, false, true)) {
        // Paragraphs are joined by a space, so the result stays on one line: "a" and "b" become "a
        // b". Nothing is added while the text is still empty.
        if (!plain.empty()) {
            plain += ' ';
        }
        for (const auto& run : paragraph.runs) {
            if (run.sprite.empty()) {
                // A run marks a half-open range of the paragraph's text: begin 2 and end 5 copy
                // the 3 characters from index 2.
                plain.append(paragraph.text, run.begin, run.end - run.begin);
            }
        }
    }
    return GoogleSheets::Utf8Text::Printable(plain);
}

void PrintSummary(std::ostream& out, const GoogleSheets::ImportSummary& summary, const std::string& folder) {
    out << "korvane-import: " << summary.sheets << " sheets, " << summary.rows << " rows; wrote";
    for (std::size_t i = 0; i < summary.files.size(); ++i) {
        out << (i == 0 ? " " : ", ") << summary.files[i];
    }
    out << " in " << TerminalText(folder) << '\n';
}

// The log echoed to stderr as plain text for the length of a run, or silenced.
class LogToStream {
public:
    LogToStream(std::ostream& err, bool verbose) : _logger(Engine::Logger::Instance()) {
        // Read before SetLogEnabled changes it, or the destructor would put back this object's own
        // setting.
        _wasEnabled = _logger.LogEnabled();
        _logger.SetEcho(false);
        _logger.SetLogEnabled(verbose);
        if (!verbose) {
            return;
        }
        // The listener holds err by reference, so the stream must outlive this object.
        _lines = _logger.Listen([&err](Engine::LogType type, std::string_view line) {
            const char* prefix = "";
            if (type == Engine::LogType::Warning) {
                prefix = "Warning: ";
            } else if (type != Engine::LogType::Log) {
                prefix = "Error: ";
            }
            err << prefix << TerminalText(line) << '\n';
        });
    }
    ~LogToStream() { _logger.SetLogEnabled(_wasEnabled); }
    // A copy's destructor would set the log back while the first object is still in use.
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;

private:
    Engine::Logger& _logger;
    bool _wasEnabled = true;
    Engine::Subscription _lines;
};

} // namespace

// The two streams are kept as references and must outlive the command.
ImportCommand::ImportCommand(std::ostream& out, std::ostream& err, std::filesystem::path items)
    : _out(out), _err(err), _items(std::move(items)) {}

void ImportCommand::PrintError(std::string_view message) {
    _err << "korvane-import: " << TerminalText(message) << '\n';
}

int ImportCommand::Run(std::span<const std::string> args) {
    CLI::App app{"Imports the designers' workbook into ConfigTemplate.bytes and Localization/<Language>.csv"};
    std::string source;
    std::string out;
    // Starts as the constructor's folder, which stays in force when --items is absent and is the
    // default the help shows.
    std::string items = _items.string();
    bool quiet = false;
    bool verbose = false;
    app.add_option(
           "--source", source,
           "csv:DIR, a folder with one CSV file per sheet; workbook:FILE, one .xlsx or .ods file; "
           "sheets:SETTINGS.json, the online spreadsheet (sheetID and the service account's key file)")
        ->required();
    app.add_option("--out", out, "the folder that receives ConfigTemplate.bytes and Localization/")
        ->required();
    app.add_option("--items", items, "the folder of the item models whose kinds the levels may name")
        ->capture_default_str();
    app.add_flag("--quiet", quiet, "print only errors");
    app.add_flag("--verbose", verbose, "also log every row read, on stderr");
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help, with exit code 0; that text goes to the normal output.
        // Real mistakes return 2 in place of CLI11's own codes.
        if (error.get_exit_code() == 0) {
            return app.exit(error, _out, _err);
        }
        PrintError(error.what());
        return 2;
    }
    // Needs a name: an unnamed temporary would end on this line and set the log back before the
    // import. It is made after parsing, so bad arguments leave the logger untouched.
    const LogToStream log(_err, verbose);

    // Loaded before the source is made, so a wrong item folder ends the run before a workbook or
    // online sheet is opened.
    const auto catalog = GoogleSheets::ItemCatalog::FromFolder(items);
    if (!catalog) {
        PrintError(catalog.error() + "; give the folder with --items");
        return 1;
    }
    auto sheets = MakeSource(source);
    if (!sheets) {
        PrintError(sheets.error().reason);
        return sheets.error().exitCode;
    }
    // The first star opens the expected, the second the unique_ptr; `sheets` keeps owning the
    // source during the call.
    const auto imported = GoogleSheets::GoogleSheetsParser::LoadDatabase(**sheets, out, *catalog);
    if (!imported) {
        PrintError(imported.error().message);
        return 1;
    }
    // Only the summary depends on --quiet; errors have already been printed, and --verbose still
    // logs.
    if (!quiet) {
        PrintSummary(_out, *imported, out);
    }
    return 0;
}

} // namespace Tools::Import

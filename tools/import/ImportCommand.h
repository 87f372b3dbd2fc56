#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>

namespace Tools::Import {

// korvane-import's command line: reads the designers' workbook (--source), writes the game's
// configuration and localization tables (--out), and says what it did.
//   exit 0: imported; stdout holds one summary line (none with --quiet), stderr nothing unless
//           --verbose, which logs every row read
//   exit 1: the import failed; one line on stderr naming the sheet, the cell and the reason, and the
//           output folder exactly as before
//   exit 2: bad arguments; one line on stderr
// Everything printed is plain text: no colour tags, no control or invalid bytes.
class ImportCommand {
public:
    // `items` is the folder of item models used when --items is not given.
    ImportCommand(std::ostream& out, std::ostream& err, std::filesystem::path items);

    // Runs with the arguments after the program name; returns the exit code.
    int Run(std::span<const std::string> args);

private:
    void PrintError(std::string_view message);

    std::ostream& _out;
    std::ostream& _err;
    std::filesystem::path _items;
};

} // namespace Tools::Import

/*
 * Turns the rows of the localization sheet into one CSV text per language and hands them to an
 * ImportOutput as files. Row 0 holds the language names from column 1 on, and column 0 holds the
 * keys. BuildTables checks the whole sheet and fails on the first faulty cell, naming it;
 * AddTables passes its tables to the output, and CreateLocalizationFiles commits that output to a
 * folder. CheckGameKeys is a separate check that the sheet has a text in each language for the
 * keys the game lists.
 */
#include "game/GoogleSheetsHelper/Scripts/Runtime/LocalizationParser/LocalizationFiles.h"

#include "game/GoogleSheets/CellValues.h"
#include "game/GoogleSheets/SheetLayout.h"
#include "game/GoogleSheetsHelper/Scripts/Runtime/LocalizationParser/LocalizationParams.h"
#include "game/GoogleSheetsHelper/Scripts/Runtime/LocalizationParser/LocalizationReader.h"
#include "game/Localization/CSVWriter.h"
#include "game/Localization/LocalizationKeys.h"
#include "game/Localization/LocalizationService.h"

#include <algorithm>
#include <array>
#include <map>

namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser {

namespace {

// "Localization!B7" for row 6, column 1 (both from 0).
std::string CellName(std::size_t row, std::size_t column) {
    std::string letters;
    // Column letters have no zero digit, so one is taken off before each division: column 26
    // starts with c = 27, gives "A", goes on with c = 1 and gives "AA".
    for (std::size_t c = column + 1; c > 0; c = (c - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    }
    std::string name(LocalizationFiles::Sheet);
    name += '!';
    name += letters;
    name += std::to_string(row + 1);
    return name;
}

std::string CellError(std::size_t row, std::size_t column, std::string_view reason) {
    std::string error = CellName(row, column);
    error += ": ";
    error += reason;
    return error;
}

// Rows may be shorter than the header, so a cell past the end of its row reads as empty.
std::string_view Cell(const std::vector<std::string>& row, std::size_t column) {
    return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

// The game looks a text up by its key, so a space typed around a key is not part of it.
std::string_view Key(const std::vector<std::string>& row) {
    return GoogleSheets::CellValues::Trim(Cell(row, 0));
}

// Table lines are records, so a line break typed into a cell is kept as the "\n" escape the game expands.
std::string EscapeLineBreaks(std::string_view text) {
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // The "\r" of a "\r\n" pair is skipped and the "\n" after it writes the escape, so the
            // pair gives one break; a lone "\r" gives one of its own.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                continue;
            }
            escaped += "\\n";
        } else if (text[i] == '\n') {
            escaped += "\\n";
        } else {
            escaped += text[i];
        }
    }
    return escaped;
}

// The name becomes a file name and a resource path, so it is a plain word such as "English".
bool IsLanguageName(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (const char c : name) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) {
            return false;
        }
    }
    return true;
}

} // namespace

tl::expected<std::vector<LocalizationTable>, std::string> LocalizationFiles::BuildTables(Rows rows) {
    // Empty cells beyond the limits are let through, but text there is refused, as the loops below
    // stop at MaxRows and MaxColumns and would drop it silently.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if ((r >= MaxRows || c >= MaxColumns) && !rows[r][c].empty()) {
                return tl::unexpected(CellError(r, c, "outside the range A1:C98"));
            }
        }
    }
    if (rows.empty()) {
        return tl::unexpected(CellError(0, 1, "the header row with the language names is missing"));
    }

    const std::size_t usedRows = std::min(rows.size(), MaxRows);
    // Remembers where each key first appeared, so that a duplicate can name the earlier cell. Keys
    // are compared trimmed: "Play" and " Play" are the same key.
    std::map<std::string, std::size_t, std::less<>> firstRowOfKey;
    for (std::size_t r = 1; r < usedRows; ++r) {
        const std::string_view key = Key(rows[r]);
        if (key.empty()) {
            // A row without a key may only be blank. Text in one of its language columns is an
            // error, because no key would lead to it.
            for (std::size_t c = 1; c < MaxColumns; ++c) {
                if (!Cell(rows[r], c).empty()) {
                    return tl::unexpected(CellError(r, 0, "a translation without a key"));
                }
            }
            continue;
        }
        const auto [found, added] = firstRowOfKey.try_emplace(std::string(key), r);
        if (!added) {
            std::string reason = "the key \"";
            reason += key;
            reason += "\" is already in ";
            reason += CellName(found->second, 0);
            return tl::unexpected(CellError(r, 0, reason));
        }
    }

    std::vector<LocalizationTable> tables;
    // The header's width decides how many languages there are, so an empty header cell between two
    // names fails the name check instead of being skipped.
    const std::size_t columns = std::min(rows[0].size(), MaxColumns);
    for (std::size_t c = 1; c < columns; ++c) {
        const std::string_view language = GoogleSheets::CellValues::Trim(Cell(rows[0], c));
        if (!IsLanguageName(language)) {
            return tl::unexpected(CellError(0, c, "a language name of letters and digits is expected"));
        }
        for (const LocalizationTable& earlier : tables) {
            if (earlier.language == language) {
                return tl::unexpected(CellError(0, c, "the language is already in another column"));
            }
        }
        LocalizationTable table{std::string(language), {}};
        // Starts at the header, whose key cell and language name become the first line of the
        // table. That is why the blank-key test leaves row 0 out.
        for (std::size_t r = 0; r < usedRows; ++r) {
            const std::string_view key = Key(rows[r]);
            if (r > 0 && key.empty()) {
                continue; // a blank line of the sheet
            }
            const std::array<std::string, 2> values{std::string(key), EscapeLineBreaks(Cell(rows[r], c))};
            // SetValues can refuse a pair, and the cell of the translation is then reported. What
            // is written comes from the record it returns, not from `values`.
            auto record = LocalizationParams::SetValues(values);
            if (!record) {
                return tl::unexpected(CellError(r, c, record.error()));
            }
            const std::array<std::string, 2> fields{record->key, record->translate};
            table.text += Localization::CSVWriter::Line(fields);
        }
        tables.push_back(std::move(table));
    }
    // Reached when the header has no cell after the key column.
    if (tables.empty()) {
        return tl::unexpected(CellError(0, 1, "no language column"));
    }
    return tables;
}

tl::expected<std::vector<std::vector<std::string>>, GoogleSheets::ImportError>
LocalizationFiles::ReadSheet(GoogleSheets::ISheetSource& source) {
    // The same reader goes to the layout check and to GetRows, so both work from one description
    // of the sheet. A failed check is returned in place of the rows.
    const LocalizationReader reader;
    if (auto layout = GoogleSheets::SheetLayout::Check(source, reader); !layout) {
        return tl::unexpected(layout.error());
    }
    return source.GetRows(reader);
}

tl::expected<std::size_t, GoogleSheets::ImportError> LocalizationFiles::CheckGameKeys(Rows rows) {
    const std::size_t usedRows = std::min(rows.size(), MaxRows);
    // The keys are views into the cells of `rows`, so the map must not outlive them.
    std::map<std::string_view, std::size_t, std::less<>> rowOfKey;
    for (std::size_t r = 1; r < usedRows; ++r) {
        if (const std::string_view key = Key(rows[r]); !key.empty()) {
            // emplace keeps the first row of a repeated key; BuildTables is what refuses
            // duplicates.
            rowOfKey.emplace(key, r);
        }
    }
    const auto shown = [](std::string_view key) {
        std::string text = "the game shows it, and without one it shows ";
        text += Localization::LocalizationService::MissingKeyText(key);
        return text;
    };
    // Goes through the game's keys rather than the sheet's, so extra keys in the sheet are
    // accepted. With no rows at all, the first listed key is reported as missing.
    for (const std::string_view key : Localization::LocalizationKeys::All) {
        const auto found = rowOfKey.find(key);
        if (found == rowOfKey.end()) {
            std::string reason = "no row for the key '";
            reason += key;
            reason += "'; ";
            reason += shown(key);
            return tl::unexpected(GoogleSheets::ImportError::At(Sheet, reason));
        }
        const std::size_t columns = std::min(rows.empty() ? 0 : rows[0].size(), MaxColumns);
        for (std::size_t c = 1; c < columns; ++c) {
            if (Cell(rows[found->second], c).empty()) {
                std::string reason = "the key '";
                reason += key;
                reason += "' has no ";
                reason += Cell(rows[0], c);
                reason += " text; ";
                reason += shown(key);
                return tl::unexpected(GoogleSheets::ImportError::At(CellName(found->second, c), reason));
            }
        }
    }
    // Counts the distinct keys of the sheet, including those the game does not list.
    return rowOfKey.size();
}

tl::expected<void, std::string> LocalizationFiles::AddTables(Rows rows, GoogleSheets::ImportOutput& output) {
    // Built before the output is touched, so a faulty sheet leaves `output` as it was.
    auto tables = BuildTables(rows);
    if (!tables) {
        return tl::unexpected(std::move(tables.error()));
    }
    if (auto owned = output.Own(Folder, Extension); !owned) {
        return owned;
    }
    for (const LocalizationTable& table : *tables) {
        std::string path(Folder);
        path += '/';
        path += table.language;
        path += Extension;
        // The cast only views the characters as bytes; the range ends at size(), so no terminating
        // null gets into the file.
        const auto* const first = reinterpret_cast<const std::byte*>(table.text.data());
        if (auto added = output.Add(path, std::vector<std::byte>(first, first + table.text.size())); !added) {
            return added;
        }
    }
    return {};
}

tl::expected<std::vector<std::filesystem::path>, std::string>
LocalizationFiles::CreateLocalizationFiles(Rows rows, const std::filesystem::path& outDir) {
    GoogleSheets::ImportOutput output;
    if (auto added = AddTables(rows, output); !added) {
        return tl::unexpected(std::move(added.error()));
    }
    // Reached only once each table has been added, so an error in the sheet stops the run before
    // `outDir` is handed over.
    if (auto committed = output.Commit(outDir); !committed) {
        return tl::unexpected(std::move(committed.error()));
    }
    std::vector<std::filesystem::path> written;
    for (const std::string& path : output.Paths()) {
        written.push_back(outDir / path);
    }
    return written;
}

} // namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser

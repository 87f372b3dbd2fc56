#pragma once

#include "game/GoogleSheets/ISheetSource.h"
#include "game/GoogleSheets/ImportOutput.h"

#include <filesystem>
#include <span>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser {

// One language's packaged table: its name and the table's text.
struct LocalizationTable {
    std::string language;
    std::string text;
};

// Turns the "Localization" sheet into one table per language. The sheet holds the keys in column A and
// one language per further column, with the language names in row 1; only A1:C98 is read.
class LocalizationFiles {
public:
    static constexpr std::string_view Sheet = "Localization";
    static constexpr std::string_view Extension = ".csv";
    static constexpr std::size_t MaxRows = 98;   // A1:C98
    static constexpr std::size_t MaxColumns = 3; // the key and two languages

    using Rows = std::span<const std::vector<std::string>>;

    // The tables in column order. Fails, naming the cell, on an empty or unusable language name, a
    // translation without a key, a key given twice, or text outside the sheet's range.
    [[nodiscard]] static tl::expected<std::vector<LocalizationTable>, std::string> BuildTables(Rows rows);

    static constexpr std::string_view Folder = "Localization";

    // The sheet's rows as LocalizationReader reads them from `source`, once its header names "Key"
    // and the game's languages and nothing lies outside its range.
    [[nodiscard]] static tl::expected<std::vector<std::vector<std::string>>, GoogleSheets::ImportError>
    ReadSheet(GoogleSheets::ISheetSource& source);

    // Fails, naming the key, unless every key the game shows (LocalizationKeys) has a row with a text
    // in every language column; returns how many keys the sheet holds.
    [[nodiscard]] static tl::expected<std::size_t, GoogleSheets::ImportError> CheckGameKeys(Rows rows);

    // Adds Localization/<Language>.csv for every language to `output`, which then owns the .csv files
    // of that folder: a language dropped from the sheet loses its table. Nothing is added when the
    // sheet fails BuildTables.
    [[nodiscard]] static tl::expected<void, std::string> AddTables(Rows rows,
                                                                   GoogleSheets::ImportOutput& output);

    // AddTables written straight into outDir (outDir/Localization/<Language>.csv), the other .csv files
    // there removed. Nothing is written or removed when the sheet fails. Returns the written files.
    [[nodiscard]] static tl::expected<std::vector<std::filesystem::path>, std::string>
    CreateLocalizationFiles(Rows rows, const std::filesystem::path& outDir);
};

} // namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser

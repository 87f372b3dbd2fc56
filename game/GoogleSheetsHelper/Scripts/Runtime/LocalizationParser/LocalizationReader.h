#pragma once

#include "game/GoogleSheets/GoogleSheetsSettings/ConfigReaders.h"
#include "game/GoogleSheetsHelper/Scripts/Runtime/LocalizationParser/LocalizationParams.h"
#include "game/Localization/Languages.h"

#include <cstddef>

namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser {

// The "Localization" sheet, A1:C98: the key from column A and the translation from the language's
// column (1 for the first language). Row 1 holds "Key" and the names of the game's languages.
class LocalizationReader : public GoogleSheets::GoogleSheetsSettings::TableReader<LocalizationParams> {
public:
    explicit LocalizationReader(std::size_t column = 1)
        : TableReader("Localization", "A1", "C98", {0, column}, LocalizationHeader()), column(column) {}

    std::size_t column;

private:
    static GoogleSheets::GoogleSheetsSettings::SheetHeader LocalizationHeader() {
        GoogleSheets::GoogleSheetsSettings::SheetHeader header{
            {"Key"}, "a comma inside a translation? put the cell in double quotes"};
        for (const std::string_view language : Localization::Languages::Names) {
            header.names.emplace_back(language);
        }
        return header;
    }
};

} // namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser

#pragma once

#include "game/GoogleSheets/GoogleSheetsSettings/ConfigReaders.h"
#include "game/GoogleSheetsHelper/Scripts/Runtime/LocalizationParser/LocalizationParams.h"

#include <cstddef>

namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser {

// The "Localization" sheet, A1:C98: the key from column A and the translation from the language's
// column (1 for the first language). Row 1 holds the language names.
class LocalizationReader : public GoogleSheets::GoogleSheetsSettings::TableReader<LocalizationParams> {
public:
    explicit LocalizationReader(std::size_t column = 1)
        : TableReader("Localization", "A1", "C98", {0, column}), column(column) {}

    std::size_t column;
};

} // namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser

/*
 * Hands three given strings back through the ReaderParams interface, so a test can name a sheet
 * and two corner cells inline.
 */
#pragma once

#include "game/GoogleSheets/ReaderParams.h"

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A range of any sheet, for reading cells without a record class.
class CellRange : public GoogleSheets::ReaderParams {
public:
    CellRange(std::string sheet, std::string from, std::string to)
        : _sheet(std::move(sheet)), _from(std::move(from)), _to(std::move(to)) {}
    [[nodiscard]] std::string Sheet() const override { return _sheet; }
    [[nodiscard]] std::string FromCell() const override { return _from; }
    [[nodiscard]] std::string ToCell() const override { return _to; }
    // No fields are set up, so the range suits reading plain rows with GetRows, not filling
    // records.
    [[nodiscard]] std::vector<GoogleSheets::ReadSetupEntry> ReadSetup() const override { return {}; }

private:
    std::string _sheet;
    std::string _from;
    std::string _to;
};

} // namespace TestSupport

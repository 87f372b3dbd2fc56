#pragma once

#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/ISheetSource.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <typeinfo>
#include <vector>

namespace GoogleSheets {

// Turning the rows of a range into records.
class GoogleSheetExtansion {
public:
    // One TRecord per row of the reader's range, in order. Stops at the first cell that does not fit,
    // naming it; a range without rows is an error too, since every table needs at least one.
    template <class TRecord, class TReader>
    [[nodiscard]] static tl::expected<std::vector<TRecord>, ImportError>
    SetParams(ISheetSource& source, const TReader& reader = {}) {
        const auto from = A1Notation::ParseCell(reader.FromCell());
        assert(from && "a reader's corner cells are fixed in code");
        const auto columns = GetColumns<TRecord>(reader);
        assert(columns && "a reader takes columns for the records it builds");

        auto rows = source.GetRows(reader);
        if (!rows) {
            return tl::unexpected(rows.error());
        }
        if (rows->empty()) {
            return tl::unexpected(Error(reader.Range(), "the range holds no rows"));
        }
        std::vector<TRecord> list;
        list.reserve(rows->size());
        for (std::size_t index = 0; index < rows->size(); ++index) {
            const auto& row = (*rows)[index];
            const std::size_t sheetRow = from->row + index;
            const auto cell = [&](std::size_t column) {
                std::string where = reader.Sheet();
                where += '!';
                where += A1Notation::CellName(from->column + column, sheetRow);
                return where;
            };
            // GetValues: the taken cells, in the reader's order.
            std::vector<std::string> args;
            for (const std::size_t column : *columns) {
                if (column >= row.size()) {
                    return tl::unexpected(Error(cell(column), "the row ends before this column"));
                }
                args.push_back(row[column]);
            }
            TRecord record;
            if (auto filled = record.SetValues(args); !filled) {
                return tl::unexpected(
                    Error(cell((*columns)[filled.error().argument]), filled.error().reason));
            }
            list.push_back(std::move(record));
        }
        return list;
    }

    // The column list of the first read-setup pair for TRecord.
    template <class TRecord>
    [[nodiscard]] static std::optional<std::vector<std::size_t>> GetColumns(const ReaderParams& reader) {
        const auto setup = reader.ReadSetup();
        const auto it = std::find_if(setup.begin(), setup.end(), [](const ReadSetupEntry& entry) {
            return entry.record == typeid(TRecord);
        });
        if (it == setup.end()) {
            return std::nullopt;
        }
        return it->columns;
    }

    [[nodiscard]] static ImportError Error(std::string_view where, std::string_view reason) {
        return ImportError::At(where, reason);
    }
};

} // namespace GoogleSheets

/*
 * Splits CSV text into rows of fields in one pass over the characters. Plain characters gather in
 * a field, a comma moves the field into the row, and a line break moves the row into the table.
 * Quoted fields are read by an inner loop that takes commas and line breaks as content. The first
 * malformed quote ends the parse with its row and column, both counted from 0, and no partial
 * table is returned.
 */
#include "game/GoogleSheets/CsvTable.h"

namespace GoogleSheets {

tl::expected<CsvTable, CsvError> CsvTable::Parse(std::string_view text) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    // Left in, the mark would become part of the first cell, and a quote right after it would be
    // refused as standing inside an unquoted field.
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    CsvTable table;
    Row row;
    std::string field;
    std::size_t at = 0;
    // A field is known to be present once anything of the record has been seen; this keeps a final
    // line break from adding an empty record.
    bool inRecord = false;
    const auto endField = [&] {
        row.push_back(std::move(field));
        // A moved-from string has an unspecified value, so it is cleared before the next field
        // gathers in it.
        field.clear();
    };
    const auto endRecord = [&] {
        endField();
        table._rows.push_back(std::move(row));
        row.clear();
        inRecord = false;
    };
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"' && field.empty()) {
            // A quoted field runs to the next quote that is not doubled.
            const std::size_t startRow = table._rows.size();
            const std::size_t startColumn = row.size();
            ++at;
            bool closed = false;
            while (at < text.size()) {
                if (text[at] == '"') {
                    // A doubled quote stands for one quote in the value: "a ""b""" is read as a
                    // "b".
                    if (at + 1 < text.size() && text[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    closed = true;
                    break;
                }
                field += text[at++];
            }
            if (!closed) {
                return tl::unexpected(CsvError{startRow, startColumn, "a quoted field is never closed"});
            }
            // Set here because an empty quoted field adds no characters and would otherwise be
            // lost at the end of the text.
            inRecord = true;
            if (at < text.size() && text[at] != ',' && text[at] != '\n' && text[at] != '\r') {
                return tl::unexpected(
                    CsvError{startRow, startColumn, "text follows the closing quote of a quoted field"});
            }
            // The field is still open at this point; the comma, line break or end of text that
            // follows closes it through the same code as a plain field.
            continue;
        }
        if (c == ',') {
            endField();
            inRecord = true;
            ++at;
        } else if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            endRecord();
            at += 2;
        } else if (c == '\n') {
            // An empty line becomes a row with one empty field, so the rows below it keep their
            // numbers.
            endRecord();
            ++at;
        } else if (c == '"') {
            return tl::unexpected(
                CsvError{table._rows.size(), row.size(), "a quote inside an unquoted field"});
        } else {
            field += c;
            inRecord = true;
            ++at;
        }
    }
    // Covers a last record without a line break: "a," ends as "a" and an empty field, while text
    // that ends in a line break adds nothing here.
    if (inRecord || !field.empty()) {
        endRecord();
    }
    return table;
}

} // namespace GoogleSheets

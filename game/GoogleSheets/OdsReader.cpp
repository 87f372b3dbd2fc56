/*
 * Reads one table of an OpenDocument content.xml into a SheetGrid. Read parses the document, finds
 * the table by name and hands it to a TableWalk, which goes through rows and nested row groups
 * while counting the current row. For each row element that touches the wanted range, the walk
 * turns its cells into text once and sets that text at the repeated positions the grid wants.
 * Repeat counts are clamped to the range, so a huge count costs no more than the range itself.
 */
#include "game/GoogleSheets/OdsReader.h"

#include "game/GoogleSheets/CellValues.h"
#include "game/GoogleSheets/WorkbookValues.h"
#include "game/GoogleSheets/WorkbookXml.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace GoogleSheets {

namespace {

// Row groups nest; real files use two or three levels.
constexpr int MaxGroupDepth = 32;

// pugixml does not resolve namespaces, so the prefix is compared as part of the name.
bool Is(pugi::xml_node node, std::string_view name) {
    return node.type() == pugi::node_element && std::string_view(node.name()) == name;
}

// How many rows or columns an element stands for; a missing or unusable count is one.
std::size_t Repeats(pugi::xml_node node, const char* attribute) {
    const std::string_view text = node.attribute(attribute).value();
    std::uint64_t count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole attribute has to be a positive number: "3" gives 3, while "3x", "-2", "0" and a
    // value too large for 64 bits give 1. An element therefore always advances the position by at
    // least one.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || count == 0) {
        return 1;
    }
    return static_cast<std::size_t>(std::min<std::uint64_t>(count, std::numeric_limits<std::size_t>::max()));
}

// Stops at the largest std::size_t instead of wrapping round; a wrapped position would fall back
// to the start of the sheet.
std::size_t SaturatingAdd(std::size_t at, std::size_t count) {
    return at + std::min(count, std::numeric_limits<std::size_t>::max() - at);
}

// The text of one paragraph. Runs of whitespace in the XML are one space and none at the paragraph's
// start or end; text:s, text:tab and text:line-break stand for the spaces, tabs and breaks kept.
tl::expected<std::string, std::string> ParagraphText(pugi::xml_node paragraph) {
    std::string text;
    // Whitespace is held back until something follows it, which drops it at the paragraph's end
    // and merges runs that continue from one span into the next. "  a \n b " becomes "a b".
    bool pendingSpace = false;
    const auto append = [&](std::string_view piece) {
        if (pendingSpace) {
            text += ' ';
            pendingSpace = false;
        }
        text += piece;
    };
    // Spans nest without a limit, so the walk keeps its place in the tree rather than on the stack.
    const auto next = [paragraph](pugi::xml_node node, bool descend) {
        // Goes to the first child if asked, else to the next sibling, climbing until an ancestor
        // has one. Reaching the paragraph itself gives a null node, which ends the loop below.
        if (descend && node.first_child()) {
            return node.first_child();
        }
        for (; node != paragraph; node = node.parent()) {
            if (node.next_sibling()) {
                return node.next_sibling();
            }
        }
        return pugi::xml_node();
    };
    for (pugi::xml_node node = paragraph.first_child(); node;) {
        bool descend = false;
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            for (const char c : std::string_view(node.value())) {
                if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                    pendingSpace = !text.empty();
                } else {
                    append(std::string_view(&c, 1));
                }
            }
        } else if (Is(node, "text:s")) {
            // One more than the limit is enough to trip the size check below, without allocating
            // whatever count the file claims.
            const std::size_t count = std::min(Repeats(node, "text:c"), WorkbookValues::MaxCellBytes + 1);
            append(std::string(count, ' '));
        } else if (Is(node, "text:tab")) {
            append("\t");
        } else if (Is(node, "text:line-break")) {
            append("\n");
        } else if (node.type() == pugi::node_element && !Is(node, "office:annotation") &&
                   !Is(node, "text:note")) {
            descend = true; // text:span, text:a and the like hold more of the text
        }
        if (text.size() > WorkbookValues::MaxCellBytes) {
            return tl::unexpected(std::string("the cell holds more text than a spreadsheet cell can"));
        }
        // Comments and notes were left with `descend` false, so their subtree is stepped over and
        // the text after them is still read.
        node = next(node, descend);
    }
    return text;
}

tl::expected<std::string, std::string> ParagraphsText(pugi::xml_node cell) {
    std::string text;
    // A flag rather than a test for empty text, so that an empty first paragraph keeps its line
    // break: "" and "a" give "\na".
    bool first = true;
    for (const pugi::xml_node child : cell.children()) {
        if (!Is(child, "text:p") && !Is(child, "text:h")) {
            continue;
        }
        auto paragraph = ParagraphText(child);
        if (!paragraph) {
            return paragraph;
        }
        if (!first) {
            text += '\n';
        }
        first = false;
        text += *paragraph;
        if (text.size() > WorkbookValues::MaxCellBytes) {
            return tl::unexpected(std::string("the cell holds more text than a spreadsheet cell can"));
        }
    }
    return text;
}

// What the cell shows: its typed value where it has one (a formula cell keeps its last result there),
// else its paragraphs.
tl::expected<std::string, std::string> CellText(pugi::xml_node cell) {
    const std::string_view type = cell.attribute("office:value-type").value();
    const auto value = [cell](const char* attribute) {
        return std::string_view(cell.attribute(attribute).value());
    };
    // The type alone does not decide: a cell that lacks the matching value attribute falls through
    // to its paragraphs.
    if ((type == "float" || type == "percentage" || type == "currency") && cell.attribute("office:value")) {
        return WorkbookValues::NumberText(value("office:value"));
    }
    if (type == "boolean" && cell.attribute("office:boolean-value")) {
        return WorkbookValues::BooleanText(value("office:boolean-value") == "true");
    }
    // Dates and times are passed on exactly as the file stores them, not as the cell displays
    // them.
    if (type == "date" && cell.attribute("office:date-value")) {
        return std::string(value("office:date-value"));
    }
    if (type == "time" && cell.attribute("office:time-value")) {
        return std::string(value("office:time-value"));
    }
    if (type == "string" && cell.attribute("office:string-value")) {
        return std::string(value("office:string-value"));
    }
    return ParagraphsText(cell);
}

// Walks one table from top to bottom. Rows are counted from 1 and columns from 0, and the grid's
// last row and column are inclusive. The grid is held by reference and must outlive the walk.
class TableWalk {
public:
    TableWalk(std::string_view sheet, SheetGrid& grid) : _sheet(sheet), _grid(grid) {}

    // The rows of a table or of a row group, in order; stops once past the range.
    tl::expected<void, ImportError> Rows(pugi::xml_node container, int depth) {
        for (const pugi::xml_node child : container.children()) {
            // Asked again before each child, since the row before may have moved `_row` far past
            // what the grid wants.
            if (!_grid.TakesRow(_row)) {
                return {};
            }
            if (Is(child, "table:table-row")) {
                if (auto read = Row(child); !read) {
                    return read;
                }
            } else if (Is(child, "table:table-row-group") || Is(child, "table:table-header-rows") ||
                       Is(child, "table:table-rows")) {
                // Each group level is a recursive call, so this bounds the stack: 32 nested groups
                // are read, a 33rd is an error.
                if (depth >= MaxGroupDepth) {
                    return tl::unexpected(ImportError::At(_sheet, "the row groups are nested too deeply"));
                }
                if (auto read = Rows(child, depth + 1); !read) {
                    return read;
                }
            }
        }
        return {};
    }

private:
    struct Cell {
        std::size_t column;
        std::string text;
    };

    tl::expected<void, ImportError> Row(pugi::xml_node row) {
        const std::size_t count = Repeats(row, "table:number-rows-repeated");
        // The wanted part of the repeated rows is [first, end). With a range of rows 2 to 10, an
        // element at row 9 repeated 5 times gives first 9 and end 11, so rows 9 and 10 are filled;
        // `below` is 11, which the element also covers, and `_row` moves on to 14.
        const std::size_t first = std::max(_row, _grid.FirstRow());
        const std::size_t end = std::min(SaturatingAdd(_row, count), SaturatingAdd(_grid.LastRow(), 1));
        // The first of the rows this element repeats below the range, where a grid that watches
        // outside it looks for a filled cell.
        const std::size_t below = std::max(_row, SaturatingAdd(_grid.LastRow(), 1));
        const bool reachesBelow = below < SaturatingAdd(_row, count) && _grid.TakesRow(below);
        if (first < end || reachesBelow) {
            // The cells are read once for all the repeats; the row number passed serves the grid's
            // questions and the error message.
            auto cells = Cells(row, first < end ? first : below);
            if (!cells) {
                return tl::unexpected(cells.error());
            }
            for (std::size_t at = first; at < end; ++at) {
                for (const Cell& cell : *cells) {
                    _grid.Set(cell.column, at, cell.text);
                }
            }
            // One cell is enough here, and the front one is the leftmost because Cells collects
            // from left to right.
            if (reachesBelow && !cells->empty()) {
                _grid.Set(cells->front().column, below, cells->front().text);
            }
        }
        // Advances even when nothing was read, or later rows would land too high. The count
        // carries on through row groups because they share this member.
        _row = SaturatingAdd(_row, count);
        return {};
    }

    // The filled cells of a row inside the range's columns, and the first one past them when the grid
    // still looks for a cell outside the range.
    tl::expected<std::vector<Cell>, ImportError> Cells(pugi::xml_node row, std::size_t rowNumber) const {
        std::vector<Cell> cells;
        std::size_t column = 0;
        for (const pugi::xml_node cell : row.children()) {
            // Past the last column, reading goes on only while the grid wants a cell there and
            // none has been collected yet.
            const bool pastRange = column > _grid.LastColumn();
            if (pastRange && (!_grid.Takes(column, rowNumber) ||
                              (!cells.empty() && cells.back().column > _grid.LastColumn()))) {
                break;
            }
            if (!Is(cell, "table:table-cell") && !Is(cell, "table:covered-table-cell")) {
                continue;
            }
            const std::size_t count = Repeats(cell, "table:number-columns-repeated");
            // The same clamping as for rows. With D (3) as the last column, a cell at column 2
            // repeated 4 times fills columns 2 and 3, and `past` is 4, the first column beyond the
            // range.
            const std::size_t first = std::max(column, _grid.FirstColumn());
            const std::size_t afterRange = SaturatingAdd(_grid.LastColumn(), 1);
            const std::size_t end = std::min(SaturatingAdd(column, count), afterRange);
            const std::size_t past = std::max(column, afterRange);
            const bool lookPast = past < SaturatingAdd(column, count) && _grid.Takes(past, rowNumber);
            // Text is extracted only for cells that are needed, so an oversized cell elsewhere
            // does not fail the import.
            if (first < end || lookPast) {
                auto text = CellText(cell);
                if (!text) {
                    std::string where = _sheet;
                    where += '!';
                    where += A1Notation::CellName(first < end ? first : past, rowNumber);
                    return tl::unexpected(ImportError::At(where, text.error()));
                }
                // Inside the range a cell of spaces is kept and only an empty one is skipped; past
                // the range, spaces count as nothing. This loop copies the text, so it has to run
                // before the move below.
                for (std::size_t at = first; at < end && !text->empty(); ++at) {
                    cells.push_back(Cell{at, *text});
                }
                // One cell past the range is enough: only the first one found there counts.
                if (lookPast && !CellValues::IsBlank(*text)) {
                    cells.push_back(Cell{past, std::move(*text)});
                }
            }
            column = SaturatingAdd(column, count);
        }
        return cells;
    }

    std::string _sheet;
    SheetGrid& _grid;
    std::size_t _row = 1;
};

// Looking up a child of a null pugixml node gives another null node, so a document without this
// structure ends as "not found". The name must match exactly, including case.
pugi::xml_node FindTable(const pugi::xml_document& content, std::string_view sheet) {
    const pugi::xml_node spreadsheet =
        content.child("office:document-content").child("office:body").child("office:spreadsheet");
    for (const pugi::xml_node table : spreadsheet.children("table:table")) {
        if (std::string_view(table.attribute("table:name").value()) == sheet) {
            return table;
        }
    }
    return {};
}

} // namespace

tl::expected<void, ImportError> OdsReader::Read(const ZipArchive& archive, std::string_view workbook,
                                                std::string_view sheet, SheetGrid& grid) {
    // The nodes used below are handles into this document, so it has to live until the walk is
    // done.
    pugi::xml_document content;
    if (auto parsed = WorkbookXml::Parse(archive, "content.xml", content); !parsed) {
        return tl::unexpected(ImportError::At(workbook, parsed.error()));
    }
    const pugi::xml_node table = FindTable(content, sheet);
    if (!table) {
        std::string reason = "no sheet of this name in ";
        reason += workbook;
        return tl::unexpected(ImportError::At(sheet, reason));
    }
    // The walk stops at the first error, and rows set before it stay in the grid.
    return TableWalk(sheet, grid).Rows(table, 0);
}

} // namespace GoogleSheets

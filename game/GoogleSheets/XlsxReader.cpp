/*
 * Finds a sheet by its name in an .xlsx package and copies the cells the grid takes into it as
 * text. The path runs through relationships: the package root names the workbook part, the
 * workbook gives the sheet an id, and the workbook's own relationships turn that id into the
 * sheet's part. The shared strings are read before the sheet, because its cells may hold only
 * indexes into them. The helpers return plain texts as errors until a step that knows the
 * workbook, sheet or cell turns them into an ImportError, and the first failure ends the read.
 */
#include "game/GoogleSheets/XlsxReader.h"

#include "game/GoogleSheets/WorkbookValues.h"
#include "game/GoogleSheets/WorkbookXml.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace GoogleSheets {

namespace {

using Xml = WorkbookXml;

// One link from a part to another. `target` is already resolved to a full part name by
// ReadRelationships, so it can be passed to the archive as it is.
struct Relationship {
    std::string id;
    std::string type;
    std::string target;
};

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A relationship's target, relative to the folder of the part that names it, as a part name.
std::string ResolvePart(std::string_view folder, std::string_view target) {
    std::string joined;
    // A leading slash means the target counts from the package root, so the folder is left out:
    // from "xl/", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", while "/xl/styles.xml"
    // gives "xl/styles.xml".
    if (target.starts_with('/')) {
        joined = target.substr(1);
    } else {
        joined = folder;
        joined += target;
    }
    // The segments are views into `joined`, which must stay unchanged until the part name is put
    // together below.
    std::vector<std::string_view> segments;
    std::string_view rest = joined;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment == "..") {
            // A ".." above the root is dropped, so "../../a.xml" from "xl/" gives "a.xml".
            if (!segments.empty()) {
                segments.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    std::string part;
    for (const std::string_view segment : segments) {
        if (!part.empty()) {
            part += '/';
        }
        part += segment;
    }
    return part;
}

// Keeps the final slash, so a relative target can be appended directly: "xl/workbook.xml" gives
// "xl/". A part at the root gives an empty folder.
std::string FolderOf(std::string_view part) {
    const auto slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// The relationships of `part` (its .rels part beside it); none when it has no .rels part.
tl::expected<std::vector<Relationship>, std::string> ReadRelationships(const ZipArchive& archive,
                                                                       std::string_view part) {
    // For "xl/workbook.xml" this builds "xl/_rels/workbook.xml.rels". An empty part gives
    // "_rels/.rels", which holds the relationships of the package itself; WorkbookPart relies on
    // that.
    const std::string folder = FolderOf(part);
    std::string rels = folder;
    rels += "_rels/";
    rels += part.substr(folder.size());
    rels += ".rels";
    std::vector<Relationship> relationships;
    if (!archive.Has(rels)) {
        return relationships;
    }
    pugi::xml_document document;
    if (auto parsed = Xml::Parse(archive, rels, document); !parsed) {
        return tl::unexpected(parsed.error());
    }
    for (const pugi::xml_node node : Xml::Child(document, "Relationships").children()) {
        // An external target is an address outside the package, so it must not be resolved as a
        // part name.
        if (Xml::LocalName(node.name()) != "Relationship" ||
            std::string_view(node.attribute("TargetMode").value()) == "External") {
            continue;
        }
        relationships.push_back(Relationship{node.attribute("Id").value(), node.attribute("Type").value(),
                                             ResolvePart(folder, node.attribute("Target").value())});
    }
    return relationships;
}

// Compares only the end of the type, since the transitional and strict forms of the format use
// different URI prefixes before the same last word. The result points into the given vector, which
// must outlive it and stay unchanged.
const Relationship* FindByType(const std::vector<Relationship>& relationships, std::string_view typeEnd) {
    for (const Relationship& relationship : relationships) {
        if (EndsWith(relationship.type, typeEnd)) {
            return &relationship;
        }
    }
    return nullptr;
}

// The workbook part named by the package's root relationships.
tl::expected<std::string, std::string> WorkbookPart(const ZipArchive& archive) {
    auto root = ReadRelationships(archive, "");
    if (!root) {
        return tl::unexpected(root.error());
    }
    const Relationship* const office = FindByType(*root, "/officeDocument");
    // A package whose root relationships name no workbook is tried at the customary place; if
    // nothing is there either, parsing that part reports it.
    return office != nullptr ? office->target : std::string("xl/workbook.xml");
}

// The relationship id of the sheet of that name, when the workbook has one.
std::optional<std::string> SheetRelationship(const pugi::xml_document& workbook, std::string_view sheet) {
    const pugi::xml_node sheets = Xml::Child(Xml::Child(workbook, "workbook"), "sheets");
    for (const pugi::xml_node node : sheets.children()) {
        // The name must match exactly, including case and spaces.
        if (Xml::LocalName(node.name()) != "sheet" ||
            std::string_view(node.attribute("name").value()) != sheet) {
            continue;
        }
        // The relationship id is the one "id" attribute in the relationships namespace ("r:id").
        for (const pugi::xml_attribute attribute : node.attributes()) {
            // The colon is required because LocalName alone would also accept an unprefixed "id".
            // The prefix itself is free, so "r:id" and "rel:id" both count.
            const std::string_view name = attribute.name();
            if (name.find(':') != std::string_view::npos && Xml::LocalName(attribute.name()) == "id") {
                return std::string(attribute.value());
            }
        }
    }
    return std::nullopt;
}

// Handles codes up to 0xFFFF, which is as far as the four hex digits read by Unescape reach, so
// three bytes are enough. For example 0xE9 becomes the bytes C3 A9.
void AppendUtf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// String items spell characters that XML cannot hold as "_xHHHH_" (a carriage return is "_x000D_"),
// and an underscore that would start such a spelling as "_x005F_".
std::string Unescape(std::string_view text) {
    std::string plain;
    std::size_t at = 0;
    while (at < text.size()) {
        std::uint32_t code = 0;
        // An escape is exactly seven characters, and from_chars has to consume all four digits:
        // "_x00G1_" stops at the G and stays as it is. The length test comes first and keeps the
        // later accesses inside the text.
        const bool escape =
            text.size() - at >= 7 && text.substr(at, 2) == "_x" && text[at + 6] == '_' &&
            std::from_chars(text.data() + at + 2, text.data() + at + 6, code, 16).ptr == text.data() + at + 6;
        // Half of a surrogate pair has no UTF-8 form of its own, so such a spelling is copied
        // literally.
        if (escape && !(code >= 0xD800 && code <= 0xDFFF)) {
            AppendUtf8(plain, code);
            // Stepping over the whole escape keeps its result from being read again:
            // "_x005F_x000D_" gives an underscore, then the plain "x000D_", so the cell shows
            // "_x000D_".
            at += 7;
        } else {
            plain += text[at++];
        }
    }
    return plain;
}

// The text of a shared or inline string: its plain text, or its rich-text runs joined. Phonetic
// guides (rPh) are not part of the cell's text.
std::string StringItemText(pugi::xml_node item) {
    std::string text;
    for (const pugi::xml_node child : item.children()) {
        const std::string_view name = Xml::LocalName(child.name());
        if (name == "t") {
            text += Xml::Text(child);
        } else if (name == "r") {
            text += Xml::Text(Xml::Child(child, "t"));
        }
    }
    return Unescape(text);
}

// Cells refer to a string by its position among the "si" items, so each item is pushed even when
// its text is empty; skipping one would shift the strings after it. A workbook without such a part
// gives an empty table, and a cell that still refers to it fails in CellText.
tl::expected<std::vector<std::string>, std::string> ReadSharedStrings(const ZipArchive& archive,
                                                                      const Relationship* part) {
    std::vector<std::string> strings;
    if (part == nullptr) {
        return strings;
    }
    pugi::xml_document document;
    if (auto parsed = Xml::Parse(archive, part->target, document); !parsed) {
        return tl::unexpected(parsed.error());
    }
    for (const pugi::xml_node item : Xml::Child(document, "sst").children()) {
        if (Xml::LocalName(item.name()) == "si") {
            strings.push_back(StringItemText(item));
        }
    }
    return strings;
}

// Accepts digits only, over the whole text: "12" gives 12, while an empty text, "-1", "12a" and a
// number too large for size_t give nothing.
std::optional<std::size_t> ParseIndex(std::string_view text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// What the cell shows, or why it cannot be read.
tl::expected<std::string, std::string> CellText(pugi::xml_node cell, const std::vector<std::string>& shared) {
    const std::string_view type = cell.attribute("t").value();
    const std::string value = Xml::Text(Xml::Child(cell, "v"));
    if (type == "s") {
        const auto index = ParseIndex(value);
        if (!index || *index >= shared.size()) {
            return tl::unexpected(
                std::string("the shared string '").append(value).append("' is not in the workbook's table"));
        }
        return shared[*index];
    }
    if (type == "inlineStr") {
        return StringItemText(Xml::Child(cell, "is"));
    }
    if (type == "b") {
        // The empty value is kept apart because it differs from "0" and would otherwise read as
        // TRUE.
        return value.empty() ? value : WorkbookValues::BooleanText(value != "0");
    }
    if (type == "str" || type == "e" || type == "d") {
        return value; // a formula's text result, an error value such as #N/A, an ISO date
    }
    // Reached by number cells, whose type is "n" or left out. A cell with formatting but no value
    // comes here too, and NumberText hands its empty text back.
    return WorkbookValues::NumberText(value);
}

std::string CellName(std::string_view sheet, std::size_t column, std::size_t row) {
    std::string name(sheet);
    name += '!';
    name += A1Notation::CellName(column, row);
    return name;
}

tl::expected<void, ImportError> ReadCells(const pugi::xml_document& document, std::string_view workbook,
                                          std::string_view sheet, const std::vector<std::string>& shared,
                                          SheetGrid& grid) {
    const pugi::xml_node data = Xml::Child(Xml::Child(document, "worksheet"), "sheetData");
    // Holds the number of the last row seen, counted from 1 as in the file, so a first row without
    // a reference becomes row 1.
    std::size_t row = 0;
    for (const pugi::xml_node rowNode : data.children()) {
        if (Xml::LocalName(rowNode.name()) != "row") {
            continue;
        }
        // Rows and cells without a reference follow the one before them.
        const pugi::xml_attribute rowReference = rowNode.attribute("r");
        const auto number =
            rowReference ? ParseIndex(rowReference.value()) : std::optional<std::size_t>(row + 1);
        if (!number || *number == 0) {
            return tl::unexpected(ImportError::At(
                workbook,
                std::string("the row number '").append(rowReference.value()).append("' is not valid")));
        }
        // Updated before the row may be skipped, so that rows the grid does not take still count:
        // after a skipped row 5, a row without a reference is row 6.
        row = *number;
        if (!grid.TakesRow(row)) {
            continue;
        }
        std::size_t next = 0;
        for (const pugi::xml_node cell : rowNode.children()) {
            if (Xml::LocalName(cell.name()) != "c") {
                continue;
            }
            // Columns count from 0. The reference gives only the column, the row being that of the
            // enclosing element: a cell "C4" sets column 2, and a cell without a reference after
            // it gets column 3.
            std::size_t column = next;
            if (const pugi::xml_attribute reference = cell.attribute("r")) {
                const auto address = A1Notation::ParseCell(reference.value());
                if (!address) {
                    return tl::unexpected(ImportError::At(workbook, address.error()));
                }
                column = address->column;
            }
            next = column + 1;
            // Skipped before its text is read, so an unreadable cell outside the wanted range does
            // not fail the import.
            if (!grid.Takes(column, row)) {
                continue;
            }
            auto text = CellText(cell, shared);
            if (text && text->size() > WorkbookValues::MaxCellBytes) {
                text = tl::unexpected(std::string("the cell holds more text than a spreadsheet cell can"));
            }
            if (!text) {
                return tl::unexpected(ImportError::At(CellName(sheet, column, row), text.error()));
            }
            grid.Set(column, row, std::move(*text));
        }
    }
    return {};
}

} // namespace

tl::expected<void, ImportError> XlsxReader::Read(const ZipArchive& archive, std::string_view workbook,
                                                 std::string_view sheet, SheetGrid& grid) {
    const auto fail = [workbook](std::string_view reason) {
        return tl::unexpected(ImportError::At(workbook, reason));
    };
    const auto workbookPart = WorkbookPart(archive);
    if (!workbookPart) {
        return fail(workbookPart.error());
    }
    pugi::xml_document workbookXml;
    if (auto parsed = Xml::Parse(archive, *workbookPart, workbookXml); !parsed) {
        return fail(parsed.error());
    }
    // A missing sheet is reported at the sheet's name, with the workbook in the reason; the other
    // failures found here are reported at the workbook.
    const auto id = SheetRelationship(workbookXml, sheet);
    if (!id) {
        std::string reason = "no sheet of this name in ";
        reason += workbook;
        return tl::unexpected(ImportError::At(sheet, reason));
    }
    const auto relationships = ReadRelationships(archive, *workbookPart);
    if (!relationships) {
        return fail(relationships.error());
    }
    // Points into `relationships`, which lives until the end of the read.
    const Relationship* sheetPart = nullptr;
    for (const Relationship& relationship : *relationships) {
        if (relationship.id == *id) {
            sheetPart = &relationship;
        }
    }
    if (sheetPart == nullptr) {
        return fail(std::string("the workbook names no part for the sheet '").append(sheet).append("'"));
    }
    // The table belongs to the whole workbook, so it is looked up among the workbook's
    // relationships, not those of the sheet.
    const auto shared = ReadSharedStrings(archive, FindByType(*relationships, "/sharedStrings"));
    if (!shared) {
        return fail(shared.error());
    }
    pugi::xml_document sheetXml;
    if (auto parsed = Xml::Parse(archive, sheetPart->target, sheetXml); !parsed) {
        return fail(parsed.error());
    }
    return ReadCells(sheetXml, workbook, sheet, *shared, grid);
}

} // namespace GoogleSheets

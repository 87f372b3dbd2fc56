/*
 * Builds xlsx and ods workbooks in memory for reader tests. A workbook is first a list of part
 * names and texts: the builders turn grids or raw row XML into sheet parts, put them beside the
 * fixed parts of XlsxFrame or OdsFrame, and Zip packs the list with libzip. Grids are written in
 * varied forms, such as shared and inline strings, missing references and repeated runs, so a
 * reader has to know them all to get the grid back. Raw row XML goes in unchecked.
 */
#include "tests/game/GoogleSheets/support/WorkbookWriter.h"

#include "game/GoogleSheets/A1Notation.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <zip.h>

namespace TestSupport {

namespace {

using GoogleSheets::A1Notation;

constexpr const char* XmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// A cell a spreadsheet program would take as a number when the CSV is opened: plain decimal digits.
bool IsNumber(const std::string& text) {
    // Zeros in front, as in '007', keep a cell text, since a number would come back as '7'. '0'
    // passes because it is one character long, and '0.5' because a point follows the zero.
    if (text.empty() || text.front() == '+' || (text.size() > 1 && text[0] == '0' && text[1] != '.')) {
        return false;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Seventeen significant digits bring a double back exactly but show its binary rounding: '0.1'
// becomes 0.10000000000000001, which the reader has to shorten again. The text must have passed
// IsNumber, or the value could stay 0.
std::string Digits17(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string SheetXml(const std::string& sheetData) {
    std::string xml = XmlHead;
    xml += "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
           "<sheetData>";
    xml += sheetData;
    xml += "</sheetData></worksheet>";
    return xml;
}

std::string SharedStringsXml(const std::vector<std::string>& strings) {
    std::string xml = XmlHead;
    xml += "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"";
    xml += std::to_string(strings.size());
    xml += "\">";
    for (const std::string& text : strings) {
        // A text with a space is cut at its first one: 'Hello, world' becomes 'Hello,' and '
        // world'. The second run starts with the space, which is why it asks for xml:space
        // preserve.
        const auto space = text.find(' ');
        if (space == std::string::npos) {
            xml += "<si><t>" + WorkbookWriter::Escape(text) + "</t></si>";
        } else {
            // Rich text: two runs, the second in bold, with a phonetic guide that is not cell text.
            xml += "<si><r><t>" + WorkbookWriter::Escape(text.substr(0, space)) + "</t></r>";
            xml += "<r><rPr><b/></rPr><t xml:space=\"preserve\">" +
                   WorkbookWriter::Escape(text.substr(space)) +
                   "</t></r><rPh sb=\"0\" eb=\"1\"><t>ignored</t></rPh></si>";
        }
    }
    xml += "</sst>";
    return xml;
}

// The workbook and relationship parts; sheet i is worksheets/sheet<i+1>.xml with id rId<i+10>.
WorkbookWriter::Parts XlsxFrame(const std::vector<std::string>& names) {
    std::string workbook = XmlHead;
    workbook += "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    std::string rels = XmlHead;
    // rId1 and rId2 are taken here, so the sheets begin at rId10. The hyperlink is external: its
    // target is no part of the package, and a reader must not look for it there.
    rels += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
            "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
            "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
            "relationships/hyperlink\" Target=\"https://example.invalid/\" TargetMode=\"External\"/>";
    std::string types = XmlHead;
    types += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" "
             "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string id = "rId" + std::to_string(i + 10);
        workbook += "<sheet name=\"" + WorkbookWriter::Escape(names[i]) + "\" sheetId=\"" +
                    std::to_string(i + 1) + "\" r:id=\"" + id + "\"/>";
        // Written relative to the workbook's folder for some sheets, from the package root for others.
        const std::string target = i % 2 == 0 ? "worksheets/sheet" + std::to_string(i + 1) + ".xml"
                                              : "/xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
        rels += "<Relationship Id=\"" + id +
                "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"" +
                target + "\"/>";
    }
    workbook += "</sheets></workbook>";
    rels += "</Relationships>";
    const std::string root =
        std::string(XmlHead) +
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    // The sheets and the string table are named in these parts but not included; the caller has to
    // add them under the same paths.
    return {{"[Content_Types].xml", types},
            {"_rels/.rels", root},
            {"xl/workbook.xml", workbook},
            {"xl/_rels/workbook.xml.rels", rels}};
}

// Writes one sheet's rows and adds their texts to the shared table. The table, its index and the
// text counter carry on from sheet to sheet, while formulaWritten starts anew, so the first number
// of a sheet gets a formula.
std::string XlsxRows(const WorkbookWriter::Grid& rows, std::vector<std::string>& shared,
                     std::map<std::string, std::size_t>& sharedIndex, int& texts) {
    std::string xml;
    bool formulaWritten = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::size_t rowNumber = r + 1;
        // Row 2 has a number but bare cells, and row 3 has no number but cells with references.
        // Row 6 lacks both for its grid cells, so there the reader has to count rows and cells.
        const bool rowReference = rowNumber % 3 != 0;
        const bool cellReferences = rowNumber % 2 == 1;
        xml += rowReference ? "<row r=\"" + std::to_string(rowNumber) + "\">" : std::string("<row>");
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c];
            std::string open = "<c";
            if (cellReferences) {
                open += " r=\"" + A1Notation::CellName(c, rowNumber) + "\"";
            }
            if (text.empty()) {
                // An empty cell is still written, because the cells after it may have no reference
                // and would otherwise move one column left.
                xml += open + "/>";
            } else if (IsNumber(text)) {
                // The sum of a single number is that number, so the formula agrees with the stored
                // value.
                const std::string formula = formulaWritten ? "" : "<f>SUM(" + Digits17(text) + ")</f>";
                formulaWritten = true;
                xml += open + ">" + formula + "<v>" + Digits17(text) + "</v></c>";
            } else if (rowNumber == 2 && c == 0) {
                xml += open + " t=\"str\"><f>\"" + WorkbookWriter::Escape(text) + "\"</f><v>" +
                       WorkbookWriter::Escape(text) + "</v></c>";
            } else if (++texts % 4 == 0) {
                xml += open + " t=\"inlineStr\"><is><t>" + WorkbookWriter::Escape(text) + "</t></is></c>";
            } else {
                // shared.size() is the place a new text will get. For a known text try_emplace
                // keeps the old entry, so 'a', 'b', 'a' leave two texts in the table and the cells
                // say 0, 1, 0.
                const auto [at, added] = sharedIndex.try_emplace(text, shared.size());
                if (added) {
                    shared.push_back(text);
                }
                xml += open + " t=\"s\"><v>" + std::to_string(at->second) + "</v></c>";
            }
        }
        // A styled cell that holds nothing does not lengthen the row.
        xml += "<c r=\"" + A1Notation::CellName(rows[r].size(), rowNumber) + "\" s=\"1\"/></row>";
    }
    return xml;
}

std::string OdsDocument(const std::string& tables) {
    std::string xml = XmlHead;
    xml += "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
           "office:version=\"1.3\"><office:body><office:spreadsheet>";
    xml += tables;
    xml += "</office:spreadsheet></office:body></office:document-content>";
    return xml;
}

// The mimetype part comes first, as the OpenDocument package format asks, and a test replaces
// content.xml by its index 1, so the order of this list matters.
WorkbookWriter::Parts OdsFrame(const std::string& content) {
    const std::string manifest =
        std::string(XmlHead) +
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.3\"><manifest:file-entry manifest:full-path=\"/\" "
        "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
        "</manifest:manifest>";
    return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"content.xml", content},
            {"META-INF/manifest.xml", manifest}};
}

// The attributes bring their own leading space. An empty cell keeps them too, so a repeated or
// spanned blank still covers its columns. The first number written under formulaWritten sets it,
// and later ones get no formula.
std::string OdsCell(const std::string& text, const std::string& attributes, bool& formulaWritten,
                    const char* element = "table:table-cell") {
    std::string open = std::string("<") + element + attributes;
    if (text.empty()) {
        return open + "/>";
    }
    if (IsNumber(text)) {
        const std::string formula = formulaWritten ? "" : " table:formula=\"of:=SUM(" + text + ")\"";
        formulaWritten = true;
        return open + formula + " office:value-type=\"float\" office:value=\"" + Digits17(text) +
               "\" calcext:value-type=\"float\"><text:p>" + text + "</text:p></" + element + ">";
    }
    return open + " office:value-type=\"string\" calcext:value-type=\"string\"><text:p>" +
           WorkbookWriter::Escape(text) + "</text:p></" + element + ">";
}

// Equal neighbours form one run. For {a, b, b, c, c, c} the a is a plain cell, the b a cell
// spanning two columns with a covered cell behind it, and the c one cell repeated three times.
std::string OdsRow(const std::vector<std::string>& cells, bool& formulaWritten) {
    std::string xml = "<table:table-row>";
    for (std::size_t c = 0; c < cells.size();) {
        std::size_t run = 1;
        while (c + run < cells.size() && cells[c + run] == cells[c]) {
            ++run;
        }
        if (run >= 3) {
            xml += OdsCell(cells[c], " table:number-columns-repeated=\"" + std::to_string(run) + "\"",
                           formulaWritten);
        } else if (run == 2) {
            xml += OdsCell(cells[c], " table:number-columns-spanned=\"2\" table:number-rows-spanned=\"1\"",
                           formulaWritten);
            // The covered cell holds the text again, so a reader that took covered cells as blank
            // would lose a value of the grid.
            xml += OdsCell(cells[c], "", formulaWritten, "table:covered-table-cell");
        } else {
            xml += OdsCell(cells[c], "", formulaWritten);
        }
        c += run;
    }
    xml += "<table:table-cell table:number-columns-repeated=\"1000\"/></table:table-row>";
    return xml;
}

std::string OdsTable(const std::string& name, const std::string& rows) {
    return "<table:table table:name=\"" + WorkbookWriter::Escape(name) +
           "\"><table:table-column table:number-columns-repeated=\"1024\"/>" + rows + "</table:table>";
}

} // namespace

// Other bytes are copied as they are, even ones that are not valid UTF-8, which a test relies on.
// The apostrophe needs no escape because the attribute values here stand in double quotes.
std::string WorkbookWriter::Escape(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

WorkbookWriter::Parts WorkbookWriter::Xlsx(const std::vector<Sheet>& sheets) {
    // This extra sheet comes first, so the given ones start at sheet2.xml, and a reader that took
    // the first sheet instead of looking up the name would get the wrong cells.
    std::vector<std::string> names{"Notes"};
    for (const Sheet& sheet : sheets) {
        names.push_back(sheet.name);
    }
    Parts parts = XlsxFrame(names);
    std::vector<std::string> shared;
    std::map<std::string, std::size_t> sharedIndex;
    int texts = 0;
    parts.emplace_back(
        "xl/worksheets/sheet1.xml",
        SheetXml("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>not read</t></is></c></row>"));
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        parts.emplace_back("xl/worksheets/sheet" + std::to_string(i + 2) + ".xml",
                           SheetXml(XlsxRows(sheets[i].rows, shared, sharedIndex, texts)));
    }
    // Added last, because XlsxRows fills the table while the sheets are written.
    parts.emplace_back("xl/sharedStrings.xml", SharedStringsXml(shared));
    return parts;
}

WorkbookWriter::Parts WorkbookWriter::XlsxWithSheet(const std::string& name, const std::string& sheetData,
                                                    const std::vector<std::string>& sharedStrings) {
    Parts parts = XlsxFrame({name});
    parts.emplace_back("xl/worksheets/sheet1.xml", SheetXml(sheetData));
    parts.emplace_back("xl/sharedStrings.xml", SharedStringsXml(sharedStrings));
    return parts;
}

WorkbookWriter::Parts WorkbookWriter::Ods(const std::vector<Sheet>& sheets) {
    std::string tables = OdsTable("Notes", "<table:table-row><table:table-cell office:value-type=\"string\">"
                                           "<text:p>not read</text:p></table:table-cell></table:table-row>");
    for (const Sheet& sheet : sheets) {
        std::string rows;
        bool formulaWritten = false;
        bool grouped = false;
        bool groupClosed = false;
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            // The group opens before the first row below the header and closes after the first run
            // that ends at index 8 or later, so a longer sheet has rows inside and outside it.
            if (!grouped && r >= 1) {
                rows += "<table:table-row-group>";
                grouped = true;
            }
            std::size_t run = 1;
            while (r + run < sheet.rows.size() && sheet.rows[r + run] == sheet.rows[r]) {
                ++run;
            }
            std::string row = OdsRow(sheet.rows[r], formulaWritten);
            if (run > 1) {
                // OdsRow's text begins with this tag name, so the attribute lands just behind it,
                // kept apart by its leading space.
                row.insert(std::string("<table:table-row").size(),
                           " table:number-rows-repeated=\"" + std::to_string(run) + "\"");
            }
            rows += r == 0 ? "<table:table-header-rows>" + row + "</table:table-header-rows>" : row;
            // Skips the rows the run stands for: three equal rows from r = 4 give 6, and the loop
            // goes on to 7.
            r += run - 1;
            if (grouped && !groupClosed && r >= 8) {
                rows += "</table:table-row-group>";
                groupClosed = true;
            }
        }
        // A sheet too short to reach index 8 still needs its group closed, or the XML would not be
        // well-formed.
        if (grouped && !groupClosed) {
            rows += "</table:table-row-group>";
        }
        rows += "<table:table-row table:number-rows-repeated=\"1048000\">"
                "<table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>";
        tables += OdsTable(sheet.name, rows);
    }
    return OdsFrame(OdsDocument(tables));
}

WorkbookWriter::Parts WorkbookWriter::OdsWithTable(const std::string& name, const std::string& rows) {
    return OdsFrame(OdsDocument(OdsTable(name, rows)));
}

// The archive lives in a buffer that libzip grows. The parts are written there only by zip_close,
// so the bytes are read after it. Failing to create, add or write throws.
std::vector<std::byte> WorkbookWriter::Zip(const Parts& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error("cannot create a zip in memory");
    }
    zip_source_keep(buffer); // read back after the archive is closed
    for (const auto& [name, text] : parts) {
        // The last argument, 0, leaves the data with the caller and libzip reads it later, so the
        // strings in parts have to live until zip_close.
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            throw std::runtime_error("cannot add " + name);
        }
        if (name == "mimetype") {
            // OpenDocument wants this part stored without compression, so the type can be read
            // straight from the file's bytes.
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    if (zip_close(archive) != 0) {
        throw std::runtime_error("cannot write the zip");
    }
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    // Gives back the reference taken by zip_source_keep; closing the archive released its own.
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

} // namespace TestSupport

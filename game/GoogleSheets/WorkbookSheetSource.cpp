/*
 * Reads sheet ranges out of an .xlsx or .ods workbook, given as a file or as bytes in memory.
 * GetRows and FirstCellOutside each set up a SheetGrid and pass it to Read, which gets the archive
 * and lets the reader for the format fill the grid. The archive is opened on first use and kept
 * for later reads, so a file that cannot be read is reported by the first read and not by Open.
 */
#include "game/GoogleSheets/WorkbookSheetSource.h"

#include "engine/core/AtomicFile.h"
#include "game/GoogleSheets/A1Notation.h"
#include "game/GoogleSheets/OdsReader.h"
#include "game/GoogleSheets/SheetGrid.h"
#include "game/GoogleSheets/Utf8Text.h"
#include "game/GoogleSheets/XlsxReader.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace GoogleSheets {

namespace {

std::string Lowercase(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// Goes by the extension alone, in either case, and does not touch the file.
tl::expected<WorkbookFormat, std::string> WorkbookSheetSource::FormatOf(const std::filesystem::path& file) {
    const std::string extension = Lowercase(file.extension().string());
    if (extension == ".xlsx") {
        return WorkbookFormat::Xlsx;
    }
    if (extension == ".ods") {
        return WorkbookFormat::Ods;
    }
    std::string reason = "a workbook file ends in .xlsx or .ods: '";
    reason += file.string();
    reason += '\'';
    return tl::unexpected(reason);
}

tl::expected<std::unique_ptr<WorkbookSheetSource>, std::string>
WorkbookSheetSource::Open(const std::filesystem::path& file) {
    const auto format = FormatOf(file);
    if (!format) {
        return tl::unexpected(format.error());
    }
    return std::make_unique<WorkbookSheetSource>(*format, file);
}

// The name is taken from the member, because the parameter has been moved from by then; this needs
// _file to be declared before _name.
WorkbookSheetSource::WorkbookSheetSource(WorkbookFormat format, std::filesystem::path file)
    : _format(format), _file(std::move(file)), _name(_file.string()) {}

// With the bytes given, Archive skips the file, and the name serves to say in messages which
// workbook is meant.
WorkbookSheetSource::WorkbookSheetSource(WorkbookFormat format, std::vector<std::byte> bytes,
                                         std::string name)
    : _format(format), _name(std::move(name)), _bytes(std::move(bytes)) {}

// Goes from file to bytes to archive, keeping each result, so a later call takes up where the last
// one got to. If the bytes are not a ZIP archive, the next call tries to open them again without
// reading the file. The pointer leads into this object and must not outlive it.
tl::expected<const ZipArchive*, ImportError> WorkbookSheetSource::Archive() {
    if (_archive) {
        return &*_archive;
    }
    if (!_bytes) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(_file, error);
        if (error) {
            return tl::unexpected(
                ImportError::At(_name, std::string("cannot read the workbook: ").append(error.message())));
        }
        // Checked before the read, so that a huge file is turned down without being loaded into
        // memory.
        if (size > MaxFileBytes) {
            return tl::unexpected(ImportError::At(_name, "the workbook is larger than 256 MiB"));
        }
        auto bytes = Engine::ReadFile(_file);
        if (!bytes) {
            return tl::unexpected(
                ImportError::At(_name, std::string("cannot read the workbook: ").append(bytes.error())));
        }
        _bytes = std::move(*bytes);
    }
    auto archive = ZipArchive::Open(*_bytes);
    if (!archive) {
        std::string reason = "not a workbook (";
        reason += archive.error();
        reason += ')';
        return tl::unexpected(ImportError::At(_name, reason));
    }
    _archive = std::move(*archive);
    return &*_archive;
}

tl::expected<std::vector<ISheetSource::Row>, ImportError>
WorkbookSheetSource::GetRows(const ReaderParams& reader) {
    const auto from = A1Notation::ParseCell(reader.FromCell());
    const auto to = A1Notation::ParseCell(reader.ToCell());
    if (!from || !to) {
        // Reports the first corner's error when both are wrong.
        return tl::unexpected(ImportError::At(reader.Range(), from ? to.error() : from.error()));
    }
    SheetGrid grid(*from, *to);
    if (auto read = Read(reader.Sheet(), grid); !read) {
        return tl::unexpected(read.error());
    }
    auto rows = grid.TakeRows();
    // The XML parts of a sound workbook are UTF-8; bytes that are not would end up in the game's tables.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Grid rows and columns count from the range's first cell, so the address in the message
        // adds that corner back.
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            if (Utf8Text::FirstInvalidByte(rows[row][column])) {
                std::string where = reader.Sheet();
                where += '!';
                where += A1Notation::CellName(from->column + column, from->row + row);
                return tl::unexpected(
                    ImportError::At(where, "the cell's text is not UTF-8; the workbook is damaged"));
            }
        }
    }
    return rows;
}

tl::expected<std::optional<FilledCell>, ImportError>
WorkbookSheetSource::FirstCellOutside(std::string_view sheet, CellAddress last) {
    // The grid starts at A1, so what lies outside it is right of the last column or below the last
    // row. Watch makes it keep the first such filled cell; with Ignore there would be none to
    // return.
    SheetGrid grid(CellAddress{0, 1}, last, SheetGrid::Outside::Watch);
    if (auto read = Read(sheet, grid); !read) {
        return tl::unexpected(read.error());
    }
    return grid.FirstOutside();
}

tl::expected<void, ImportError> WorkbookSheetSource::Read(std::string_view sheet, SheetGrid& grid) {
    const auto archive = Archive();
    if (!archive) {
        return tl::unexpected(archive.error());
    }
    return _format == WorkbookFormat::Xlsx ? XlsxReader::Read(**archive, _name, sheet, grid)
                                           : OdsReader::Read(**archive, _name, sheet, grid);
}

} // namespace GoogleSheets

#pragma once

#include "game/GoogleSheets/ISheetSource.h"
#include "game/GoogleSheets/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheets {

class SheetGrid;

enum class WorkbookFormat { Xlsx, Ods };

// The designers' workbook saved as one file, .xlsx or .ods: each sheet of the import is the sheet of
// that name in the file. Rows come out as CsvSheetSource gives them for the same sheet saved as CSV.
class WorkbookSheetSource : public ISheetSource {
public:
    // Larger files are refused before anything is read; the game's workbook is a few hundred KiB.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{256} << 20;

    // The format a file's extension names (.xlsx or .ods, in any case), or why there is none.
    [[nodiscard]] static tl::expected<WorkbookFormat, std::string>
    FormatOf(const std::filesystem::path& file);

    // A source on a file of the format its extension names; fails only on the extension.
    [[nodiscard]] static tl::expected<std::unique_ptr<WorkbookSheetSource>, std::string>
    Open(const std::filesystem::path& file);

    // A source on a file of that format, read when the first sheet is asked for.
    WorkbookSheetSource(WorkbookFormat format, std::filesystem::path file);

    // A source on a workbook held in memory; `name` stands for the file in messages.
    WorkbookSheetSource(WorkbookFormat format, std::vector<std::byte> bytes, std::string name);

    WorkbookSheetSource(const WorkbookSheetSource&) = delete;
    WorkbookSheetSource& operator=(const WorkbookSheetSource&) = delete;

    [[nodiscard]] tl::expected<std::vector<Row>, ImportError> GetRows(const ReaderParams& reader) override;
    [[nodiscard]] tl::expected<std::optional<FilledCell>, ImportError>
    FirstCellOutside(std::string_view sheet, CellAddress last) override;

private:
    [[nodiscard]] tl::expected<void, ImportError> Read(std::string_view sheet, SheetGrid& grid);
    [[nodiscard]] tl::expected<const ZipArchive*, ImportError> Archive();

    WorkbookFormat _format;
    std::filesystem::path _file; // empty for a workbook given in memory
    std::string _name;
    std::optional<std::vector<std::byte>> _bytes;
    std::optional<ZipArchive> _archive; // reads _bytes, so it is declared after them
};

} // namespace GoogleSheets

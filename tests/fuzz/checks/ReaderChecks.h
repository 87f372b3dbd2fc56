#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the readers promise for any input at all, checked the same way by the fuzz targets and by the
// tests that read every fixture: each returns the promise an input broke, or nothing. Crashing, hanging
// and sanitizer reports are left to the caller to notice.
namespace ReaderChecks {

using Broken = std::optional<std::string>;

// The NRBF decoder, the sample classes' reader and the game's readers of the saved progress and of the
// configuration template.
[[nodiscard]] Broken Nrbf(std::span<const std::byte> bytes);
// The import's CSV reader.
[[nodiscard]] Broken Csv(std::string_view text);
// The import's workbook reader, as an .xlsx and as an .ods file: a zip archive as it is, anything else
// as the workbook's XML parts separated by "\n----\n".
[[nodiscard]] Broken Workbook(std::string_view bytes);
// Every reader of a hosted service's JSON answer and of a file the services' clients keep.
[[nodiscard]] Broken Json(std::string_view text);

} // namespace ReaderChecks

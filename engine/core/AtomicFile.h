#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace Engine {

// Who may read a file the engine writes: everyone the folder lets in (0666 less the umask), or only its
// owner (0600), for files that hold credentials.
enum class FileAccess { Shared, OwnerOnly };

// Replaces the file at `path` with `bytes` so that the file is at every moment either wholly the old
// content or wholly the new one, also across a crash or a power cut: the bytes go to a temporary file
// in the same folder, are flushed to the disk, and the temporary file is renamed over the target.
// On failure the target is untouched and the temporary file removed. The folder must exist.
[[nodiscard]] tl::expected<void, std::string> WriteFileAtomically(const std::filesystem::path& path,
                                                                  std::span<const std::byte> bytes,
                                                                  FileAccess access = FileAccess::Shared);
[[nodiscard]] tl::expected<void, std::string> WriteFileAtomically(const std::filesystem::path& path,
                                                                  std::string_view text,
                                                                  FileAccess access = FileAccess::Shared);

// Removes the temporary files that WriteFileAtomically leaves beside `path` when the process dies during a
// write. Those of a process that is still running (another instance mid-save) stay.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// Creates the folder when it is missing and makes sure a file can be written in it, by writing and
// removing one; otherwise the reason.
[[nodiscard]] tl::expected<void, std::string> PrepareWritableFolder(const std::filesystem::path& folder);

// The whole content of a file.
[[nodiscard]] tl::expected<std::vector<std::byte>, std::string> ReadFile(const std::filesystem::path& path);
[[nodiscard]] tl::expected<std::string, std::string> ReadTextFile(const std::filesystem::path& path);

} // namespace Engine

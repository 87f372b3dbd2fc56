#pragma once

#include <filesystem>
#include <string>
#include <tl/expected.hpp>

namespace Engine {

// Moves a file that cannot be trusted out of the way without deleting it, so that a person can still look
// at it: "<name>.damaged-<yyyyMMdd-HHmmss>" beside it, stamped with the local clock, with "-2", "-3"...
// when that name is taken (two damaged files within one second). The new path, or why the move failed.
[[nodiscard]] tl::expected<std::filesystem::path, std::string>
SetDamagedFileAside(const std::filesystem::path& path);

} // namespace Engine

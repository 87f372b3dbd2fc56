#pragma once

#include <string_view>

namespace UIManagement::GameWindows {

// The payload of the error window: what went wrong. Its member name keys the window's opening record.
enum class ErrorType : int { NO_INTERNET = 0, NO_VIDEO = 1 };

[[nodiscard]] std::string_view ToString(ErrorType value);

} // namespace UIManagement::GameWindows

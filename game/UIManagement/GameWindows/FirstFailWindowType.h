#pragma once

#include <string_view>

namespace UIManagement::GameWindows {

// The payload of the first fail window: what ended the level. Its member name keys the window's opening
// record.
enum class FirstFailWindowType : int { TimeFail = 0, CellFail = 1 };

[[nodiscard]] std::string_view ToString(FirstFailWindowType value);

} // namespace UIManagement::GameWindows

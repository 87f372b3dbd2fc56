#pragma once

#include <string_view>

namespace UIManagement::GameWindows {

// The payload of the tutorial window: which page it shows first. Its member name keys the window's opening
// record.
enum class TutorialType : int { HowToPlay = 0, Main = 1, Undo = 2, Hint = 3, Shuffle = 4 };

[[nodiscard]] std::string_view ToString(TutorialType value);

} // namespace UIManagement::GameWindows

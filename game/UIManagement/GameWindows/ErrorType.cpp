/*
 * Gives error kinds their text through a small table and tells which of them end the game.
 */
#include "game/UIManagement/GameWindows/ErrorType.h"

#include <array>
#include <utility>

namespace UIManagement::GameWindows {

namespace {
// A new ErrorType needs a row here and a larger array size, or ToString returns an empty view for
// it.
constexpr std::array<std::pair<ErrorType, std::string_view>, 4> Names{{
    {ErrorType::NO_INTERNET, "NO_INTERNET"},
    {ErrorType::NO_VIDEO, "NO_VIDEO"},
    {ErrorType::BROKEN_INSTALL, "BROKEN_INSTALL"},
    {ErrorType::START_FAILED, "START_FAILED"},
}};
} // namespace

std::string_view ToString(ErrorType value) {
    for (const auto& [member, text] : Names) {
        if (member == value) {
            return text;
        }
    }
    return {};
}

bool EndsTheGame(ErrorType value) {
    return value == ErrorType::BROKEN_INSTALL || value == ErrorType::START_FAILED;
}

} // namespace UIManagement::GameWindows

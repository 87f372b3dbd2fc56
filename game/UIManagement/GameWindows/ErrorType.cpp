#include "game/UIManagement/GameWindows/ErrorType.h"

#include <array>
#include <utility>

namespace UIManagement::GameWindows {

namespace {
constexpr std::array<std::pair<ErrorType, std::string_view>, 2> Names{{
    {ErrorType::NO_INTERNET, "NO_INTERNET"},
    {ErrorType::NO_VIDEO, "NO_VIDEO"},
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

} // namespace UIManagement::GameWindows

/*
 * Turns a tutorial type into its text by searching a small fixed table from the front.
 */
#include "game/UIManagement/GameWindows/TutorialType.h"

#include <array>
#include <utility>

namespace UIManagement::GameWindows {

namespace {
// A new enumerator needs a pair here and a larger array size; without the pair ToString gives
// empty text for it. The texts are literals, so the returned views stay valid.
constexpr std::array<std::pair<TutorialType, std::string_view>, 5> Names{{
    {TutorialType::HowToPlay, "HowToPlay"},
    {TutorialType::Main, "Main"},
    {TutorialType::Undo, "Undo"},
    {TutorialType::Hint, "Hint"},
    {TutorialType::Shuffle, "Shuffle"},
}};
} // namespace

std::string_view ToString(TutorialType value) {
    for (const auto& [member, text] : Names) {
        if (member == value) {
            return text;
        }
    }
    return {};
}

} // namespace UIManagement::GameWindows

#pragma once

#include <span>
#include <string_view>

// What the house adverts say: each advertises a feature of the game, in the player's language.
namespace Content::Ads {

struct HouseAdCreative {
    std::string_view id;
    std::span<const std::string_view> sprites; // shown side by side, largest first
    std::string_view title;
    std::string_view text;
};

// The texts around the advert, of the same language.
struct HouseAdPageTexts {
    std::string_view advert;       // the label that marks the page as an advert
    std::string_view closableIn;   // "{0}": whole seconds until the advert may be closed
    std::string_view closable;     // once it may be closed
    std::string_view rewardIn;     // "{0}": whole seconds of the countdown left
    std::string_view watchToEnd;   // below the countdown while it runs
    std::string_view rewardEarned; // once the countdown has ended
};

class HouseAdCreatives {
public:
    // The adverts take turns: index counts the showings.
    [[nodiscard]] static HouseAdCreative At(int index, std::string_view language);
    [[nodiscard]] static int Count();
    [[nodiscard]] static HouseAdPageTexts PageTexts(std::string_view language);
};

} // namespace Content::Ads

/*
 * Supplies the words and pictures of the house adverts from constant tables in English and
 * Russian. An advert is picked by a running index that wraps round the table, and the texts of the
 * page around it are picked by the same language test, so both come out in one language. What is
 * returned consists of views into these constants and can be kept freely.
 */
#include "game/Content/Ads/HouseAdCreatives.h"

#include "game/Content/Look/LookSprites.h"

#include <array>

namespace Content::Ads {

namespace {

namespace Sprites = Look::LookSprites;

struct Texts {
    std::string_view title;
    std::string_view text;
};

struct Entry {
    std::string_view id;
    std::span<const std::string_view> sprites;
    Texts english;
    Texts russian;
};

// The first sprite is the lead one: the presenter draws it larger than those after it.
constexpr std::array<std::string_view, 3> BoosterSprites{Sprites::BoosterShuffle, Sprites::BoosterUndo,
                                                         Sprites::BoosterAutoCollect};
constexpr std::array<std::string_view, 2> DailySprites{Sprites::Gift, Sprites::Coin};
constexpr std::array<std::string_view, 2> PiggySprites{Sprites::Piggy, Sprites::Coin};

// The order here is the order of the turns. The size is written out: when adding an entry raise it
// too, since a size larger than the entries given would compile and leave blank adverts at the
// end.
constexpr std::array<Entry, 3> Entries{{
    {"boosters",
     BoosterSprites,
     {"Stuck? Take a booster!", "Undo a move, shuffle the field or collect a whole triple with one tap."},
     {"Застряли? Возьмите бустер!", "Отмените ход, перемешайте поле или соберите тройку одним касанием."}},
    {"daily_reward",
     DailySprites,
     {"A gift every day", "Come back each day and climb the daily reward ladder: coins and boosters."},
     {"Подарок каждый день", "Заходите каждый день и поднимайтесь по лестнице наград: монеты и бустеры."}},
    {"piggy_bank",
     PiggySprites,
     {"Fill the piggy bank", "Match the gold coins to fill it, then break it open for a heap of coins."},
     {"Наполните копилку", "Собирайте золотые монеты, а потом разбейте копилку и заберите их все."}},
}};

// Filled by position, in the field order of HouseAdPageTexts. The two texts with "{0}" get their
// seconds from HouseAdPageView, so a translation must keep the mark.
constexpr HouseAdPageTexts English{
    "Advert",          "You can close the advert in {0} s",    "Close the advert to go back to the game",
    "Reward in {0} s", "Watch to the end to earn your reward", "Reward earned!"};
constexpr HouseAdPageTexts Russian{"Реклама",
                                   "Рекламу можно закрыть через {0} с",
                                   "Закройте рекламу, чтобы вернуться в игру",
                                   "Награда через {0} с",
                                   "Досмотрите до конца, чтобы получить награду",
                                   "Награда получена!"};

bool IsRussian(std::string_view language) {
    // Only this exact name gives Russian; any other language, or an empty name, falls back to
    // English.
    return language == "Russian";
}

} // namespace

HouseAdCreative HouseAdCreatives::At(int index, std::string_view language) {
    const int count = Count();
    // Accepts any index, negative ones too. With three entries, 4 gives 1, while -1 leaves a
    // remainder of -1, which becomes 2 after adding the count. The count is a signed int so that
    // this works; a bare remainder could be negative and, once cast, point far outside the table.
    const Entry& entry = Entries[static_cast<std::size_t>(((index % count) + count) % count)];
    const Texts& texts = IsRussian(language) ? entry.russian : entry.english;
    return {entry.id, entry.sprites, texts.title, texts.text};
}

int HouseAdCreatives::Count() {
    return static_cast<int>(Entries.size());
}

HouseAdPageTexts HouseAdCreatives::PageTexts(std::string_view language) {
    return IsRussian(language) ? Russian : English;
}

} // namespace Content::Ads

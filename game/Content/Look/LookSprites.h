#pragma once

#include <array>
#include <string_view>

// The names of the game's icons in the sprite atlas (resources/UI/Sprites/NAME.svg).
namespace Content::Look::LookSprites {

inline constexpr std::string_view Star = "star";
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view Heart = "heart";
inline constexpr std::string_view Piggy = "piggy";
inline constexpr std::string_view Lock = "lock";
inline constexpr std::string_view Gift = "gift";
// The gift box in two parts, so that its lid can fly off.
inline constexpr std::string_view GiftBox = "gift_box";
inline constexpr std::string_view GiftLid = "gift_lid";
inline constexpr std::string_view BoosterUndo = "booster_undo";
inline constexpr std::string_view BoosterAutoCollect = "booster_autocollect";
inline constexpr std::string_view BoosterShuffle = "booster_shuffle";
inline constexpr std::string_view Pause = "pause";
inline constexpr std::string_view Settings = "settings";
inline constexpr std::string_view Close = "close";
inline constexpr std::string_view Play = "play";
inline constexpr std::string_view Advert = "advert";
inline constexpr std::string_view Check = "check";
inline constexpr std::string_view Plus = "plus";
inline constexpr std::string_view Clock = "clock";
inline constexpr std::string_view FlagEnglish = "flag_en";
inline constexpr std::string_view FlagRussian = "flag_ru";
// The lobby's buttons: the level map, the coin shop, the other games.
inline constexpr std::string_view Map = "map";
inline constexpr std::string_view Shop = "shop";
inline constexpr std::string_view Games = "games";
// The level map: the faces of a level button (completed, current), its way home, the achievements, trees.
inline constexpr std::string_view LevelDone = "level_done";
inline constexpr std::string_view LevelCurrent = "level_current";
inline constexpr std::string_view Home = "home";
inline constexpr std::string_view Trophy = "trophy";
inline constexpr std::string_view Tree = "tree";
// The coin that prices and balances show inline in their text.
inline constexpr std::string_view BalanceCoin = "balance-coin-icon";
// The advert's icon on the free-coins buttons, and the faces of the shop's selected and other tabs.
inline constexpr std::string_view AdGreen = "ad-icon-green";
inline constexpr std::string_view TabActive = "tab_active";
inline constexpr std::string_view TabInactive = "tab_inactive";
// The pictures of the maker's other games, shown in the other-games window.
inline constexpr std::string_view GameQuillmoorTiles = "game_quillmoor_tiles";
inline constexpr std::string_view GameFennickOrchard = "game_fennick_orchard";

inline constexpr std::array All{Star,           Coin,        Heart,       Piggy,
                                Lock,           Gift,        BoosterUndo, BoosterAutoCollect,
                                BoosterShuffle, Pause,       Settings,    Close,
                                Play,           Advert,      Check,       Plus,
                                Clock,          FlagEnglish, FlagRussian, LevelDone,
                                LevelCurrent,   Home,        Trophy,      Tree};

} // namespace Content::Look::LookSprites

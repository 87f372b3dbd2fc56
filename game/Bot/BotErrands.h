#pragma once

#include "game/Bot/BotErrand.h"
#include "game/Services/ShopServices/ShopService.h"

#include <array>
#include <functional>
#include <string_view>

namespace Bot {

// The errands the bot runs once in a run besides its levels: a pause in a level, a visit of the lobby, the
// language switched there and back, a booster bought in the shop. Each checks what its presses should change
// and makes the run fail, with what it waited for, when that does not come.
class BotErrands {
public:
    // The buttons that start them: the level's pause, the lobby's settings and its coin shop.
    static constexpr std::string_view PauseButton = "pauseBtn";
    static constexpr std::string_view SettingsButton = "settingsBtn";
    static constexpr std::string_view ShopButton = "shopBtn";
    // How long the bot leaves the level paused before it resumes, in seconds of unscaled time.
    static constexpr double PauseHold = 0.5;

    using Clock = std::function<double()>;
    using Done = std::function<void()>;
    using Pack = Services::ShopServices::ShopService::Product;

    // The pause window opened from the level's pause button and left through its continue; the level's time
    // holds while it is open.
    [[nodiscard]] static BotErrand PauseAndResume(Clock now, Done done);
    // The pause window's restart: the level starts again with new items.
    [[nodiscard]] static BotErrand PauseAndRestart(Done restarted);
    // The pause window's way to the lobby, from a level not yet begun.
    [[nodiscard]] static BotErrand GoToLobby(Done gone);
    // The lobby's settings, their language window, the other language and back; the texts shown on the lobby
    // and in both windows change with the first and come back with the second.
    [[nodiscard]] static BotErrand SwitchLanguage(Done done);
    // The lobby's coin shop, its boosters tab and the pack's button, then closing it: the coins go down by
    // the pack's price and the booster's count up by the pack's count.
    [[nodiscard]] static BotErrand BuyBooster(const Pack& pack, Done done);

    // The single booster to buy with these coins and these counts (by BoosterType): of the kinds the coins
    // pay for, the one the player has fewest of; null when the coins pay for none.
    [[nodiscard]] static const Pack* PackToBuy(int coins, const std::array<int, 3>& boosters);
};

} // namespace Bot

/*
 * Builds each errand as a list of presses whose hooks carry the checks. A beforePress hook notes
 * the state in a record, and a later step's waitFor compares the game with it, giving a text while
 * the expected change is missing and an empty string once it has come. The records are held by
 * shared_ptr because the hooks are copied into the errand and run after the function that made
 * them has returned. The caller's callback runs in the last step's afterPress.
 */
#include "game/Bot/BotErrands.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/Bot/BotGame.h"
#include "game/Bot/BotScreen.h"
#include "game/Localization/LocalizationService.h"
#include "game/Services/IGameLogic.h"
#include "game/Tools/Buttons/ProductButton.h"
#include "game/UIManagement/GameWindows/LangWindow.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Bot {

namespace {

using Services::DataManagementService::BoosterType;

constexpr const char* PauseRoot = "PauseWindow";
constexpr const char* SettingsRoot = "SettingsWindow";
constexpr const char* LangRoot = "LangWindow";
constexpr const char* MarketRoot = "MarketWindow";
constexpr const char* CloseButton = "CloseButton";

BotErrandStep Press(std::string window, std::string_view button) {
    BotErrandStep step;
    step.window = std::move(window);
    step.button = std::string(button);
    return step;
}

// Reads 0 without the service, so the pause's check then compares 0 with 0 and passes.
float LevelTimer() {
    const auto* logic = BotGame::Service<Services::IGameLogic>();
    return logic ? logic->CurTimer() : 0.0F;
}

std::string Seconds(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(value));
    return text;
}

// The texts a change of language re-translates, where they are shown now: the language window's title, the
// settings window's title and language button, the lobby's play button beneath them.
using Texts = std::vector<std::pair<std::string, std::string>>;

// Takes down the texts that are active now, each under the name of its place. Windows that are
// closed add nothing, so two lists may differ in length and are matched by place, not by index.
Texts LanguageTexts() {
    Texts texts;
    const auto add = [&texts](const char* where, const Engine::Text* text) {
        if (text && text->GetGameObject().ActiveInHierarchy()) {
            texts.emplace_back(where, text->text);
        }
    };
    const auto labelOf = [](std::string_view name, const Engine::GameObject* root) -> const Engine::Text* {
        const Engine::GameObject* object = BotScreen::FindActive(name, root);
        return object ? object->GetComponentInChildren<Engine::Text>() : nullptr;
    };
    if (const auto* window =
            Engine::World::Current().FindObjectOfType<UIManagement::GameWindows::LangWindow>()) {
        add("language window's title", window->title.Get());
    }
    if (const Engine::GameObject* settings = BotScreen::FindActive(SettingsRoot)) {
        add("settings window's title", labelOf("title", settings));
        add("settings window's language button", labelOf("langBtn", settings));
    }
    add("lobby's play button", labelOf("playBtn", nullptr));
    return texts;
}

// Null when the place is not shown now, which the language waits take as a reason to go on
// waiting.
const std::string* TextAt(const Texts& texts, const std::string& where) {
    for (const auto& [place, text] : texts) {
        if (place == where) {
            return &text;
        }
    }
    return nullptr;
}

} // namespace

BotErrand BotErrands::PauseAndResume(Clock now, Done done) {
    struct Held {
        double since = -1.0;
        float timer = 0.0F;
    };
    auto held = std::make_shared<Held>();
    BotErrandStep resume = Press(PauseRoot, "continueBtn");
    resume.waitFor = [now = std::move(now), held]() -> std::string {
        const float timer = LevelTimer();
        // A negative since means nothing is noted yet: the first call takes the time and the
        // level's timer. Asked first at 12.0 with the timer at 30.25, the wait ends from 12.5 on
        // if the timer still reads 30.25.
        if (held->since < 0.0) {
            *held = {now(), timer};
        }
        // The noted timer is not renewed, so once the level's time has moved, this text comes back
        // on later calls until the wait runs out. The comparison is exact: a paused timer must not
        // change at all.
        if (timer != held->timer) {
            return "the level's time to hold while paused (it ran from " + Seconds(held->timer) + " to " +
                   Seconds(timer) + ")";
        }
        return now() - held->since < PauseHold ? "the pause to last" : "";
    };
    resume.afterPress = std::move(done);
    return BotErrand("the pause", {Press("", PauseButton), std::move(resume)});
}

BotErrand BotErrands::PauseAndRestart(Done restarted) {
    BotErrandStep restart = Press(PauseRoot, "restartBtn");
    restart.afterPress = std::move(restarted);
    return BotErrand("the restart", {Press("", PauseButton), std::move(restart)});
}

BotErrand BotErrands::GoToLobby(Done gone) {
    BotErrandStep home = Press(PauseRoot, "homeBtn");
    home.afterPress = std::move(gone);
    return BotErrand("the way to the lobby", {Press("", PauseButton), std::move(home)});
}

BotErrand BotErrands::SwitchLanguage(Done done) {
    using UIManagement::GameWindows::LangWindow;
    const auto* service = Localization::LocalizationService::Instance();
    // Without a service this is false, and the errand goes to russian first and back to english.
    const bool russianNow = service && service->CurrentLocalization() == LangWindow::Russian;
    const std::string other = russianNow ? "english" : "russian";
    const std::string back = russianNow ? "russian" : "english";
    auto before = std::make_shared<Texts>();

    BotErrandStep away = Press(LangRoot, other);
    // An empty list would let both later checks pass without comparing anything, so the press
    // waits for at least one text.
    away.waitFor = [] { return LanguageTexts().empty() ? std::string("a text to compare") : std::string(); };
    away.beforePress = [before] { *before = LanguageTexts(); };

    BotErrandStep home = Press(LangRoot, back);
    home.waitFor = [before, other]() -> std::string {
        const Texts now = LanguageTexts();
        for (const auto& [where, was] : *before) {
            const std::string* text = TextAt(now, where);
            // A text that is no longer shown counts as not changed. Every noted text has to
            // differ, so LanguageTexts may list just those that read differently in the two
            // languages.
            if (!text || *text == was) {
                return "the " + where + " to change with " + other + " (it read \"" + was + "\")";
            }
        }
        return {};
    };

    BotErrandStep close = Press(LangRoot, CloseButton);
    close.waitFor = [before, back]() -> std::string {
        const Texts now = LanguageTexts();
        for (const auto& [where, was] : *before) {
            const std::string* text = TextAt(now, where);
            // The way back asks for the very text noted before the first press; being different
            // from the other language is not enough.
            if (!text || *text != was) {
                return "the " + where + " to read \"" + was + "\" again with " + back +
                       (text ? " (it reads \"" + *text + "\")" : "");
            }
        }
        return {};
    };

    BotErrandStep closeSettings = Press(SettingsRoot, CloseButton);
    closeSettings.afterPress = std::move(done);
    return BotErrand("the language switch",
                     {Press("", SettingsButton), Press(SettingsRoot, "langBtn"), std::move(away),
                      std::move(home), std::move(close), std::move(closeSettings)});
}

BotErrand BotErrands::BuyBooster(const Pack& pack, Done done) {
    struct Counts {
        int coins = 0;
        int boosters = 0;
    };
    auto before = std::make_shared<Counts>();

    BotErrandStep buy = Press(MarketRoot, pack.name);
    // The pack's button is found by the ID of its ProductButton, as the object's name need not be
    // the pack's. The id is copied into the hook, which runs later.
    buy.find =
        [id = std::string(pack.name)](const Engine::GameObject* root) -> std::optional<Engine::Vector2> {
        if (!root) {
            return std::nullopt;
        }
        return BotScreen::PressablePoint(
            [&id](const Engine::GameObject& object) {
                const auto* button = object.GetComponent<Tools::Buttons::ProductButton>();
                return button && button->ID == id;
            },
            *root);
    };
    // Noted right before the press, so that coins or boosters gained earlier in the errand do not
    // upset the sum.
    buy.beforePress = [before, booster = pack.booster] {
        *before = {BotGame::Coins(), BotGame::BoosterCount(booster)};
    };

    BotErrandStep close = Press(MarketRoot, CloseButton);
    close.waitFor = [before, pack]() -> std::string {
        const int coins = BotGame::Coins();
        const int boosters = BotGame::BoosterCount(pack.booster);
        // Both counts must match exactly in the same call. With 500 coins and 2 boosters before, a
        // pack of 1 for 200 passes at 300 coins and 3 boosters; at 300 and 2 it still waits.
        if (coins == before->coins - pack.price && boosters == before->boosters + pack.count) {
            return {};
        }
        return std::string(pack.name) + " to cost " + std::to_string(pack.price) + " coins and give " +
               std::to_string(pack.count) + " (coins " + std::to_string(before->coins) + " -> " +
               std::to_string(coins) + ", boosters " + std::to_string(before->boosters) + " -> " +
               std::to_string(boosters) + ")";
    };
    close.afterPress = std::move(done);
    return BotErrand(
        "the purchase of " + std::string(pack.name),
        {Press("", ShopButton), Press(MarketRoot, "shopTabBoosters"), std::move(buy), std::move(close)});
}

// Goes through the products once and keeps the best so far. The counts are indexed by the
// booster's enum value, and at() throws for a value beyond the three.
const BotErrands::Pack* BotErrands::PackToBuy(int coins, const std::array<int, 3>& boosters) {
    const Pack* best = nullptr;
    const auto stock = [&boosters](const Pack& pack) {
        return boosters.at(static_cast<std::size_t>(pack.booster));
    };
    for (const Pack& pack : Services::ShopServices::ShopService::Products) {
        // Packs of several are passed over. The strict comparison keeps the earlier product on a
        // tie: with counts 1, 1 and 3 and coins for all, the first listed of the two kinds at 1
        // wins.
        if (pack.count == 1 && pack.price <= coins && (!best || stock(pack) < stock(*best))) {
            best = &pack;
        }
    }
    return best;
}

} // namespace Bot

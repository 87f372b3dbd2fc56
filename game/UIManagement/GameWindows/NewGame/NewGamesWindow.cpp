/*
 * Sets the localized title and text for the payload and fills two slots with randomly drawn games.
 * Start draws twice through GetData, and the isUsed mark the first draw leaves in games keeps the
 * second from repeating that entry.
 */
#include "game/UIManagement/GameWindows/NewGame/NewGamesWindow.h"

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/Localization/StringExtension.h"
#include "game/UIManagement/GameWindows/NewGame/NewGameEntity.h"

#include <stdexcept>

namespace UIManagement::GameWindows::NewGame {

void NewGamesWindow::OpenURL(std::string_view url) {
    Engine::Application::OpenURL(url);
}

void NewGamesWindow::OnOpening(NewGamesType payload) {
    const auto show = [this](std::string_view title, std::string_view info) {
        titleText->text = Localization::StringExtension::Translate(title);
        infoText->text = Localization::StringExtension::Translate(info);
    };
    switch (payload) {
    case NewGamesType::MORE_GAMES:
        show("moreGamesWindowTitle", "moreGamesWindowText");
        break;
    case NewGamesType::NEW_MODE:
        show("newModeWindowTitle", "newModeWindowText");
        break;
    }
}

void NewGamesWindow::Start() {
    first->Setup(GetData());
    second->Setup(GetData());
}

NewGameEntityData NewGamesWindow::GetData() {
    // Pointers into games, not copies, so that the mark set below lands on the stored entry.
    std::vector<NewGameEntityData*> unused;
    for (NewGameEntityData& entry : games) {
        if (!entry.isUsed) {
            unused.push_back(&entry);
        }
    }
    if (unused.empty()) {
        throw std::logic_error("The other-games window has no game left to show");
    }
    // The upper bound passed is the size itself, so this relies on Range leaving it out: with
    // three unused entries the index must be 0, 1 or 2.
    NewGameEntityData& chosen =
        *unused[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(unused.size())))];
    chosen.isUsed = true;
    return chosen;
}

} // namespace UIManagement::GameWindows::NewGame

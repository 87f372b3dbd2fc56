#pragma once

#include "engine/core/Ref.h"
#include "game/UIManagement/GameWindows/NewGame/NewGameEntityData.h"
#include "game/UIManagement/GameWindows/NewGame/NewGamesType.h"
#include "game/UIManagement/UIWindows/Windows/PayloadWindow.h"

#include <string_view>
#include <vector>

namespace Engine {
class Text;
}

namespace UIManagement::GameWindows::NewGame {

class NewGameEntity;

// Two other games of the maker, each a picture that opens its store page, in random order. The payload picks
// the title and the text: the lobby's new-mode offer or the settings' more games.
class NewGamesWindow final : public UIWindows::Windows::PayloadWindow<NewGamesType> {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.NewGame.NewGamesWindow";

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> infoText;
    Engine::Ref<NewGameEntity> first;
    Engine::Ref<NewGameEntity> second;
    // At least two entries: each opening shows two not yet used.
    std::vector<NewGameEntityData> games;

    // Opens a link directly, without the connectivity check.
    static void OpenURL(std::string_view url);

protected:
    void OnOpening(NewGamesType payload) override;
    void Start() override;

private:
    // An entry not shown yet, chosen uniformly at random, and marked used.
    NewGameEntityData GetData();
};

} // namespace UIManagement::GameWindows::NewGame

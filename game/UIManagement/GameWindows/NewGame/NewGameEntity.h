#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/UIManagement/GameWindows/NewGame/NewGameEntityData.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine
namespace Tools::Buttons {
class CustomButton;
}

namespace UIManagement::GameWindows::NewGame {

// One slot of the other-games window: the game's picture on a button that opens its store page, and its
// title.
class NewGameEntity : public Engine::Component {
public:
    Engine::Ref<Tools::Buttons::CustomButton> button;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Text> title;

    void Setup(NewGameEntityData data);

    // The game the slot shows; set by Setup.
    [[nodiscard]] GameType Game() const { return _data.gameName; }

private:
    NewGameEntityData _data;
};

} // namespace UIManagement::GameWindows::NewGame

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Services/IService.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string_view>

namespace UILogic {
class LevelMap;
}

namespace Factory {

// Builds the screen overlays of the three interactive scenes (level HUD, lobby, level map) and remembers the
// last of each. A remembered overlay dies with its scene and is replaced by the next creation.
class IMenuFactory : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "Factory.IMenuFactory";

    // Creates the level HUD and hands it the window service and the rest it needs before its first frame.
    virtual void CreateHud(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService) = 0;
    // Creates the lobby overlay, rendered through the scene's main camera; the lobby state constructs it.
    virtual void CreateLobby() = 0;
    // Creates the level map overlay, rendered through the main camera; the level map state constructs it.
    virtual void CreateLevelMap() = 0;

    // The last created HUD object.
    [[nodiscard]] virtual Engine::Ref<Engine::GameObject> Hud() const = 0;
    // The last created lobby object.
    [[nodiscard]] virtual Engine::Ref<Engine::GameObject> Lobby() const = 0;
    // The level map component of the last created level map overlay.
    [[nodiscard]] virtual Engine::Ref<::UILogic::LevelMap> LevelMap() const = 0;
};

} // namespace Factory

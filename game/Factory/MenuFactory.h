/*
 * Declares the factory that makes the three overlays through the asset service and answers with
 * the last one made of each.
 */
#pragma once

#include "engine/core/Math.h"
#include "game/AssetManagement/IAssets.h"
#include "game/Factory/IMenuFactory.h"

namespace Services {
class AllServices;
}
namespace States {
class GameStateMachine;
}

namespace Factory {

// Every overlay is made from its template at the origin of the scene being shown.
class MenuFactory final : public IMenuFactory {
public:
    static constexpr std::string_view HudPath = "Hud/HUD";
    static constexpr std::string_view LobbyPath = "Hud/Lobby";
    static constexpr std::string_view LevelMapPath = "Hud/LevelMap";

    MenuFactory(Services::ServicePtr<AssetManagement::IAssets> assets, States::GameStateMachine& stateMachine,
                Services::AllServices& services);

    // Nothing to prepare: the constructor already receives every dependency.
    void Initialization() override {}
    void CreateHud(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService) override;
    void CreateLobby() override;
    void CreateLevelMap() override;

    [[nodiscard]] Engine::Ref<Engine::GameObject> Hud() const override { return _hud; }
    [[nodiscard]] Engine::Ref<Engine::GameObject> Lobby() const override { return _lobby; }
    // Defined in the source file, which includes the component's full type; this header sees only
    // a forward declaration.
    [[nodiscard]] Engine::Ref<::UILogic::LevelMap> LevelMap() const override;

private:
    Services::ServicePtr<AssetManagement::IAssets> _assets;
    // Both references are borrowed and handed on to each HUD, so their objects must outlive this
    // factory.
    States::GameStateMachine& _stateMachine;
    Services::AllServices& _services;
    Engine::Vector3 _startPosition{0.0F};
    Engine::Ref<Engine::GameObject> _hud;
    Engine::Ref<Engine::GameObject> _lobby;
    // Holds the component rather than its object, unlike the two members above.
    Engine::Ref<::UILogic::LevelMap> _levelMap;
};

} // namespace Factory

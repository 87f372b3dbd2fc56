/*
 * Each creation instantiates a template by its path and stores the result in a member that the
 * next creation overwrites. The HUD is then wired through its own Construct, while the lobby and
 * the level map only get their canvas pointed at the main camera.
 */
#include "game/Factory/MenuFactory.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/GameLogic/Hud/Hud.h"
#include "game/UILogic/LevelMap.h"

namespace Factory {

namespace {

// The main camera is read once, at creation, so it has to be current by then; an overlay without a
// canvas is left alone.
void RenderThroughMainCamera(const Engine::GameObject& overlay) {
    if (auto* canvas = overlay.GetComponentInChildren<Engine::Canvas>(true)) {
        canvas->worldCamera = Engine::Camera::Main();
    }
}

} // namespace

MenuFactory::MenuFactory(Services::ServicePtr<AssetManagement::IAssets> assets,
                         States::GameStateMachine& stateMachine, Services::AllServices& services)
    : _assets(assets), _stateMachine(stateMachine), _services(services) {}

void MenuFactory::CreateHud(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService) {
    _hud = _assets->Instantiate(HudPath, _startPosition);
    Engine::Ref<GameLogic::Hud> hud = _hud->GetComponent<GameLogic::Hud>();
    // Construct assigns the HUD's canvas camera itself, so the helper above is not called here.
    hud->Construct(windowsService, _stateMachine, _services);
}

void MenuFactory::CreateLobby() {
    _lobby = _assets->Instantiate(LobbyPath, _startPosition);
    RenderThroughMainCamera(*_lobby);
}

void MenuFactory::CreateLevelMap() {
    const Engine::Ref<Engine::GameObject> overlay = _assets->Instantiate(LevelMapPath, _startPosition);
    _levelMap = overlay->GetComponent<::UILogic::LevelMap>();
    RenderThroughMainCamera(*overlay);
}

Engine::Ref<::UILogic::LevelMap> MenuFactory::LevelMap() const {
    return _levelMap;
}

} // namespace Factory

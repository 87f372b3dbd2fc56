#pragma once

#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/GameWindows/SettingToggles.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <string_view>

namespace Engine {
class Toggle;
}
namespace GameLogic {
class ReloadScene;
}
namespace Services::AudioService {
class IAudioService;
class IVibrationService;
} // namespace Services::AudioService
namespace Services::ExtraCellService {
class IExtraCellService;
}
namespace Tools::Buttons {
class CustomButton;
}

namespace UIManagement::GameWindows {

// The pause of a level: the game's clock stands still behind it (its template carries the pause component),
// the extra cell's countdown hides, and the player continues, restarts, goes home, reads how to play or
// switches music, sound and vibration.
class PauseWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.PauseWindow";
    static constexpr std::string_view LobbyScene = "Lobby";

    Engine::Ref<Engine::Toggle> music;
    Engine::Ref<Engine::Toggle> sound;
    Engine::Ref<Engine::Toggle> vibration;
    Engine::Ref<Tools::Buttons::CustomButton> continueBtn;
    Engine::Ref<Tools::Buttons::CustomButton> homeBtn;
    Engine::Ref<Tools::Buttons::CustomButton> restartBtn;
    Engine::Ref<Tools::Buttons::CustomButton> howToPlay;
    Engine::Ref<GameLogic::ReloadScene> reloader;

    void Restart();
    void LoadLobby();

protected:
    void Start() override;
    void OnConstruct() override;
    void OnDisable() override;

private:
    Services::ServicePtr<Services::AudioService::IVibrationService> _vibration;
    Services::ServicePtr<Services::AudioService::IAudioService> _audioService;
    Services::ServicePtr<Services::ExtraCellService::IExtraCellService> _extraCellService;
    SettingToggles _toggles;
};

} // namespace UIManagement::GameWindows

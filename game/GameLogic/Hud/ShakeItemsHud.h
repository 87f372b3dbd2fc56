#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace GameLogic {

// The idle hint: from level 20 on, a player who has not touched the screen for five seconds is invited for
// three seconds to shake the device (on a desktop: to press the key that stands in for a shake). Any touch
// or key puts it away and starts the wait again; the wait holds while a window is open.
class ShakeItemsHud final : public Engine::Component {
public:
    static constexpr float IdleSeconds = 5.0F;
    static constexpr float ShowSeconds = 3.0F;
    static constexpr int FirstLevel = 20;

    Engine::Ref<Engine::GameObject> shakeItGO;

    void Construct(Services::DataManagementService::IUserDatabaseProvider& userDatabaseProvider,
                   Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService);

    [[nodiscard]] bool IsShowing() const { return _isShake; }

protected:
    void Update() override;

private:
    void StopHint();
    Engine::Task<> ShowShakeIt();

    // The progress lives as long as the game.
    Services::DataManagementService::IUserDatabaseProvider* _userDatabaseProvider = nullptr;
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    float _timeAfk = IdleSeconds;
    bool _isShake = false;
    Engine::CoroutineHandle _showShakeIt;
};

} // namespace GameLogic

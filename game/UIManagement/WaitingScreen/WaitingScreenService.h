#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/WaitingScreen/IWaitingScreenFactory.h"
#include "game/UIManagement/WaitingScreen/IWaitingScreenService.h"

#include <memory>

namespace UIManagement::UIWindows::Factory {
class IUIRootFactory;
}

namespace UIManagement::WaitingScreen {

class WaitingScreen;

// Shows at most one waiting screen, under the current UI root above the windows. It counts as open from Open
// until the screen's object is destroyed, however that happens.
class WaitingScreenService final : public IWaitingScreenService {
public:
    explicit WaitingScreenService(Services::ServicePtr<UIWindows::Factory::IUIRootFactory> uiRootFactory)
        : _uiRootFactory(uiRootFactory) {}

    // Starts loading the screen's template.
    void Initialization() override;
    [[nodiscard]] bool IsOpen() const override { return _isOpen; }
    void Open(const WaitingScreenConfiguration& configuration) override;
    void Close() override;

private:
    void OnScreenDestroyed();

    Engine::Ref<WaitingScreen> _currentScreen;
    std::unique_ptr<IWaitingScreenFactory> _waitingScreenFactory;
    Services::ServicePtr<UIWindows::Factory::IUIRootFactory> _uiRootFactory;
    bool _isOpen = false;
    Engine::Subscription _screenDestroyed;
};

} // namespace UIManagement::WaitingScreen

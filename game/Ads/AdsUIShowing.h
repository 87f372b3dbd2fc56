#pragma once

#include "engine/core/Ref.h"
#include "game/Ads/IAdsUIShowing.h"
#include "game/Services/ServicePtr.h"

#include <memory>

namespace UIManagement::UIWindows {
class IWindowsService;
}
namespace UIManagement::WaitingScreen {
class IWaitingScreenService;
}

namespace Ads {

class AdsUIShowing final : public IAdsUIShowing {
public:
    AdsUIShowing(
        Services::ServicePtr<UIManagement::WaitingScreen::IWaitingScreenService> waitingScreenService,
        Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService);

    void ShowNoInternet() override;
    void ShowWaiting(float timeUserCanSkip, float waitMaxTime, std::function<void()> onStopWaiting) override;
    void OnAdShown() override;
    // The waiting screen has given up: the error window "no video", then the wait ends.
    void OnNoVideoFound(const std::function<void()>& onStopWaiting);

private:
    Services::ServicePtr<UIManagement::WaitingScreen::IWaitingScreenService> _waitingScreenService;
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    // The waiting screen is a scene object: its actions must not reach this service once it is gone.
    std::shared_ptr<const Engine::LifeToken> _life = std::make_shared<const Engine::LifeToken>();
};

} // namespace Ads

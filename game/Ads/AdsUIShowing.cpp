/*
 * Puts the feedback around a rewarded advert on screen through two services: error windows through
 * the windows service, the wait through the waiting screen service. ShowWaiting hands the screen
 * one action for the player's close and one for the timeout; the timeout passes through
 * OnNoVideoFound, so the caller's onStopWaiting is reached by either path. OnAdShown closes that
 * same screen from outside.
 */
#include "game/Ads/AdsUIShowing.h"

#include "game/UIManagement/GameWindows/ErrorWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "game/UIManagement/WaitingScreen/IWaitingScreenService.h"
#include "game/UIManagement/WaitingScreen/WaitingScreenConfiguration.h"

#include <utility>

namespace Ads {

using UIManagement::GameWindows::ErrorType;
using UIManagement::GameWindows::ErrorWindow;
using UIManagement::WaitingScreen::WaitingScreenConfiguration;

AdsUIShowing::AdsUIShowing(
    Services::ServicePtr<UIManagement::WaitingScreen::IWaitingScreenService> waitingScreenService,
    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService)
    : _waitingScreenService(waitingScreenService), _windowsService(windowsService) {}

void AdsUIShowing::ShowNoInternet() {
    _windowsService->OpenInHigherLayer<ErrorWindow, ErrorType>(ErrorType::NO_INTERNET);
}

void AdsUIShowing::ShowWaiting(float timeUserCanSkip, float waitMaxTime,
                               std::function<void()> onStopWaiting) {
    // Both actions hold their own copy of onStopWaiting. Only the timeout action needs the life
    // token, because it alone calls back into this object.
    _waitingScreenService->Open(WaitingScreenConfiguration::Builder()
                                    .SetWithCloseButton(timeUserCanSkip)
                                    .SetAutoCloseTime(waitMaxTime)
                                    .SetOnUserClosedAction(onStopWaiting)
                                    .SetOnAutoCloseAction([life = std::weak_ptr(_life), this, onStopWaiting] {
                                        if (!life.expired()) {
                                            OnNoVideoFound(onStopWaiting);
                                        }
                                    })
                                    .Build());
}

void AdsUIShowing::OnAdShown() {
    _waitingScreenService->Close();
}

void AdsUIShowing::OnNoVideoFound(const std::function<void()>& onStopWaiting) {
    _windowsService->OpenInHigherLayer<ErrorWindow, ErrorType>(ErrorType::NO_VIDEO);
    // Calling an empty std::function throws std::bad_function_call, so a caller with nothing to
    // stop may pass one on the timeout path.
    if (onStopWaiting) {
        onStopWaiting();
    }
}

} // namespace Ads

#pragma once

#include <functional>

namespace Ads {

// What the player sees around a rewarded advert: the error windows and the waiting screen.
class IAdsUIShowing {
public:
    virtual ~IAdsUIShowing() = default;
    // The error window "no internet" in a higher layer.
    virtual void ShowNoInternet() = 0;
    // The waiting screen: a close button after timeUserCanSkip seconds, and after waitMaxTime seconds the
    // error window "no video". onStopWaiting runs in both cases.
    virtual void ShowWaiting(float timeUserCanSkip, float waitMaxTime,
                             std::function<void()> onStopWaiting) = 0;
    // The advert is about to show: the waiting screen closes without running its actions.
    virtual void OnAdShown() = 0;
};

} // namespace Ads

#pragma once

#include <functional>

namespace Ads {

class IInterstitialAdService {
public:
    virtual ~IInterstitialAdService() = default;
    // An advert exists and has loaded.
    [[nodiscard]] virtual bool InterstitialAdReady() const = 0;
    // Shows the loaded advert; onAdOpen runs when it opens, onAdClose when it has closed (or, when it never
    // opens, once the game has stopped waiting for it). Nothing happens when no advert is loaded.
    virtual void Show(std::function<void()> onAdOpen, std::function<void()> onAdClose) = 0;
};

} // namespace Ads

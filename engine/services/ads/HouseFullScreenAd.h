#pragma once

#include "engine/services/ads/HouseAd.h"

#include <memory>
#include <string>
#include <utility>

namespace Engine::AdNetwork {

// What a house interstitial and a house rewarded advert share: the game loads the advert object it has made
// and shows it once. Neither format has an event for a page that could not be shown.
template <class Interface, HouseAdFormat Format>
class HouseFullScreenAd : public Interface, public HouseAd {
public:
    HouseFullScreenAd(std::weak_ptr<HouseAdNetwork> network, std::string unitId)
        : HouseAd(std::move(network), Format, std::move(unitId)) {}

    AdEvent<>& OnAdLoaded() override { return _loaded; }
    AdEvent<AdError>& OnAdFailedToLoad() override { return _failedToLoad; }
    AdEvent<>& OnAdOpening() override { return _opening; }
    AdEvent<>& OnAdClosed() override { return _closed; }

    void LoadAd(const AdRequest& /*request*/) override { StartLoad(); }
    [[nodiscard]] bool IsLoaded() const override { return Loaded(); }
    void Show() override { StartShow(); }
    void Destroy() override { MarkDestroyed(); }

protected:
    void LoadSucceeded() override { _loaded.Raise(); }
    void LoadFailed(const AdError& error) override { _failedToLoad.Raise(error); }
    void Presented() override { _opening.Raise(); }
    void PresentFailed(const AdError& /*error*/) override {}
    void RewardEarned(const AdReward& /*reward*/) override {}
    void Dismissed() override { _closed.Raise(); }

private:
    AdEvent<> _loaded;
    AdEvent<AdError> _failedToLoad;
    AdEvent<> _opening;
    AdEvent<> _closed;
};

} // namespace Engine::AdNetwork

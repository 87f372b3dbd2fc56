#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/services/ads/AdTypes.h"
#include "engine/tasks/Task.h"
#include "game/Ads/Admob/IAdService.h"
#include "game/Services/IService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine::AdNetwork {
class IAdNetworkClient;
}
namespace Infrastructure {
class ICoroutineRunner;
}

namespace Ads {

// What the three adapters share: one advert of one ad unit, loading or loaded, a failed load retried after
// RequestDelay seconds of game time (one retry pending at a time), and the network's callbacks brought to the
// main thread. Each new advert starts a new generation: callbacks of an advert that has since been replaced
// are dropped on arrival, and none reaches an adapter that is gone.
class BaseAdmobAdService : public IAdService, public Services::IService {
public:
    static constexpr float RequestDelay = 20.0F;

    ~BaseAdmobAdService() override;
    BaseAdmobAdService(const BaseAdmobAdService&) = delete;
    BaseAdmobAdService& operator=(const BaseAdmobAdService&) = delete;

    void Initialize() override;
    // The adapters are made by the advert service, not registered: nothing to do.
    void Initialization() override {}

    // Whether a retry of a failed load is pending.
    [[nodiscard]] bool RetryPending() const { return static_cast<bool>(_coroutineDelayRequest); }

protected:
    BaseAdmobAdService(Infrastructure::ICoroutineRunner& coroutineRunner,
                       std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> client, std::string id);

    // Destroys the advert and loads a new one.
    void UpdateAd();
    virtual void DestroyOldAdIfExists() = 0;
    virtual void CreateNewAd() = 0;

    // Main thread: the advert has loaded.
    virtual void HandleAdLoaded();
    // Main thread: the advert did not load; a new one is tried after RequestDelay.
    void HandleFailToLoad(const Engine::AdNetwork::AdError& error);

    // Hands work to the main thread, where it runs during the next frame if this adapter still exists and the
    // advert of its generation is still the current one. Made on the main thread, called from any thread: it
    // touches neither the adapter nor the client's owner before it has reached the main thread.
    using MainThreadHop = std::function<void(std::function<void()> work)>;

    // Starts a new generation for a new advert (CreateNewAd) and returns the hop of its callbacks.
    [[nodiscard]] MainThreadHop NextGeneration();

    // Subscribes the load reports of a new advert, of the generation that hop belongs to.
    template <class Ad>
    void WatchLoading(Ad& ad, const MainThreadHop& hop) {
        _adEvents.push_back(ad.OnAdLoaded().Subscribe([hop, this] { hop([this] { HandleAdLoaded(); }); }));
        _adEvents.push_back(
            ad.OnAdFailedToLoad().Subscribe([hop, this](const Engine::AdNetwork::AdError& error) {
                hop([this, error] { HandleFailToLoad(error); });
            }));
    }
    // Unsubscribes first: once that returns, no callback of the old advert is running or will run.
    template <class Ad>
    void DestroyAd(std::shared_ptr<Ad>& ad) {
        _adEvents.clear();
        if (ad) {
            std::exchange(ad, nullptr)->Destroy();
        }
    }

    // Expires with the adapter: routines of a subclass check it after every wait.
    [[nodiscard]] std::weak_ptr<const Engine::LifeToken> Life() const { return _life; }

    std::string _id;
    Infrastructure::ICoroutineRunner& _coroutineRunner;
    // A client outlives its callbacks; they use it by this raw pointer, never keeping it alive themselves.
    std::shared_ptr<Engine::AdNetwork::IAdNetworkClient> _client;
    // The current advert's subscriptions.
    std::vector<Engine::Subscription> _adEvents;

private:
    static Engine::Task<> DelayedRequest(std::weak_ptr<const Engine::LifeToken> life,
                                         BaseAdmobAdService* self);
    void StopDelayedRequest();

    Engine::CoroutineHandle _coroutineDelayRequest;
    std::uint64_t _generation = 0;
    std::shared_ptr<const Engine::LifeToken> _life = std::make_shared<const Engine::LifeToken>();
};

} // namespace Ads

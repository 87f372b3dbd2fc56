#pragma once

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/services/ads/HouseAdNetworkSettings.h"
#include "engine/services/ads/HouseAdWorker.h"
#include "engine/services/ads/IAdNetworkClient.h"
#include "engine/services/ads/IHouseAdPresenter.h"

#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace Engine {
class App;
class MainThreadQueue;
} // namespace Engine

namespace Engine::AdNetwork {

class HouseAd;

// The ad network that ships with the game: house adverts for the game's own features, drawn by the game
// (IHouseAdPresenter). Loads are decided on the network's own thread after their latency, by the fill rate
// and failure rates of its settings; every event is raised on that thread, as a hosted network's would be, so
// the game sees them only through RunOnMainThread. Its clock is the game's unscaled time, and each frame
// waits for its thread to finish what has fallen due (a matter of microseconds), so runs are repeatable. Ad
// units are named "house/..."; any other unit is an invalid request.
class HouseAdNetwork final : public IAdNetworkClient, public std::enable_shared_from_this<HouseAdNetwork> {
public:
    static constexpr std::string_view UnitPrefix = "house/";

    // A network that posts to the app's main-thread queue and follows its frames.
    [[nodiscard]] static std::shared_ptr<HouseAdNetwork>
    Create(HouseAdNetworkSettings settings, std::shared_ptr<IHouseAdPresenter> presenter, App& app);
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void Initialize(InitializationComplete onComplete) override;
    void SetRequestConfiguration(RequestConfiguration configuration) override;
    void SetiOSAppPauseOnBackground(bool pause) override;
    [[nodiscard]] AdRequest BuildAdRequest() const override { return {}; }
    [[nodiscard]] std::shared_ptr<IInterstitialAd> CreateInterstitialAd(std::string_view unitId) override;
    [[nodiscard]] std::shared_ptr<IRewardedAd> CreateRewardedAd(std::string_view unitId) override;
    void LoadRewardedInterstitialAd(std::string_view unitId, const AdRequest& request,
                                    RewardedInterstitialLoaded onLoaded) override;
    void RunOnMainThread(std::function<void()> action) override;

    [[nodiscard]] const HouseAdNetworkSettings& Settings() const { return _settings; }
    [[nodiscard]] RequestConfiguration CurrentRequestConfiguration() const;
    [[nodiscard]] bool PausesOniOSBackground() const;

private:
    friend class HouseAd;

    HouseAdNetwork(HouseAdNetworkSettings settings, std::shared_ptr<IHouseAdPresenter> presenter,
                   std::shared_ptr<MainThreadQueue> mainThread);

    // For the adverts. PostToWorker from any thread; DecideLoad on the network's thread; the rest on the main
    // thread, but Log, which may be called from anywhere: the log is written on the main thread.
    void PostToWorker(double delay, std::function<void()> job);
    [[nodiscard]] std::optional<AdError> DecideLoad(std::string_view unitId);
    [[nodiscard]] bool DecidePresentFails();
    [[nodiscard]] HouseAdPage NextPage(HouseAdFormat format);
    [[nodiscard]] IHouseAdPresenter* Presenter() const { return _presenter.get(); }
    void Log(LogType type, std::string line);

    [[nodiscard]] bool Roll(double chance);

    const HouseAdNetworkSettings _settings;
    std::shared_ptr<IHouseAdPresenter> _presenter;
    std::shared_ptr<MainThreadQueue> _mainThread;
    mutable std::mutex _mutex; // the request configuration and the random generator, used by both threads
    RequestConfiguration _requestConfiguration;
    bool _pauseOniOSBackground = false;
    std::mt19937 _random;
    int _shownPages = 0;
    Subscription _frameHook;
    HouseAdWorker _worker; // last: its thread ends before anything it uses goes
};

} // namespace Engine::AdNetwork

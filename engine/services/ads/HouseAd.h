#pragma once

#include "engine/services/ads/AdTypes.h"
#include "engine/services/ads/IHouseAdPresenter.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine::AdNetwork {

class HouseAdNetwork;

// What the three formats of house advert share: a load decided on the network's thread after its latency,
// one showing of a page, and the reports of both. A format turns the reports into its own events.
class HouseAd : public std::enable_shared_from_this<HouseAd> {
public:
    HouseAd(std::weak_ptr<HouseAdNetwork> network, HouseAdFormat format, std::string unitId);
    virtual ~HouseAd() = default;
    HouseAd(const HouseAd&) = delete;
    HouseAd& operator=(const HouseAd&) = delete;

    [[nodiscard]] const std::string& UnitId() const { return _unitId; }

protected:
    // Main thread. Starts a load unless one is running or the advert has loaded or been shown. With
    // holdWhileLoading the load keeps the advert alive until it has reported (nobody holds it before).
    void StartLoad(bool holdWhileLoading = false);
    [[nodiscard]] bool Loaded() const { return _state.load() == State::Loaded; }
    // Main thread. Shows the loaded advert's page. When the page cannot be shown the advert stays loaded and
    // PresentFailed is reported.
    void StartShow();
    void MarkDestroyed() { _destroyed.store(true); }

    // Reports, on the network's thread, never after MarkDestroyed.
    virtual void LoadSucceeded() = 0;
    virtual void LoadFailed(const AdError& error) = 0;
    virtual void Presented() = 0;
    virtual void PresentFailed(const AdError& error) = 0;
    virtual void RewardEarned(const AdReward& reward) = 0;
    virtual void Dismissed() = 0;

private:
    enum class State : std::uint8_t { Idle, Loading, Loaded, Showing, Shown };

    void ReportLoad(HouseAdNetwork& network);
    void PageRewardEarned();
    void PageClosed();
    [[nodiscard]] HouseAdPageEvents PageEvents();
    // Runs step on the network's thread after delay, unless the advert is gone or destroyed by then.
    void OnWorker(HouseAdNetwork& network, double delay, std::function<void(HouseAd&)> step,
                  bool hold = false);

    std::weak_ptr<HouseAdNetwork> _network;
    HouseAdFormat _format;
    std::string _unitId;
    std::atomic<State> _state{State::Idle};
    std::atomic<bool> _destroyed{false};
    bool _rewardPaid = false; // main thread: one reward per showing, however often the page reports it
};

} // namespace Engine::AdNetwork

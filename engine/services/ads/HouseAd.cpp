/*
 * Takes an advert through Idle, Loading, Loaded, Showing and Shown, a state that both threads read
 * and change. StartLoad and StartShow begin the work, and OnWorker carries each outcome to the
 * network's thread, where the format's report runs. A page answers through PageEvents, whose
 * callbacks count only while the advert is Showing. Shown is final, while a failed load or a
 * failed showing can be tried again.
 */
#include "engine/services/ads/HouseAd.h"

#include "engine/core/Log.h"
#include "engine/services/ads/HouseAdNetwork.h"

#include <utility>

namespace Engine::AdNetwork {

namespace {

const char* FormatName(HouseAdFormat format) {
    switch (format) {
    case HouseAdFormat::Interstitial:
        return "interstitial";
    case HouseAdFormat::Rewarded:
        return "rewarded";
    case HouseAdFormat::RewardedInterstitial:
        return "rewarded interstitial";
    }
    return "";
}

} // namespace

HouseAd::HouseAd(std::weak_ptr<HouseAdNetwork> network, HouseAdFormat format, std::string unitId)
    : _network(std::move(network)), _format(format), _unitId(std::move(unitId)) {}

void HouseAd::StartLoad(bool holdWhileLoading) {
    const auto network = _network.lock();
    State expected = State::Idle;
    if (!network || !_state.compare_exchange_strong(expected, State::Loading)) {
        return;
    }
    OnWorker(
        *network, network->Settings().loadLatency,
        [&network = *network](HouseAd& ad) { ad.ReportLoad(network); }, holdWhileLoading);
}

// On the network's thread: the network is alive while its own thread runs.
void HouseAd::ReportLoad(HouseAdNetwork& network) {
    const std::optional<AdError> error = network.DecideLoad(_unitId);
    const std::string what =
        std::string("House ad network: ") + FormatName(_format) + " advert '" + _unitId + "'";
    if (error) {
        // Idle again before the report, so that a new load begun in answer to LoadFailed is not
        // turned away by StartLoad.
        _state.store(State::Idle);
        network.Log(LogType::Log, what + " failed to load: " + error->message);
        LoadFailed(*error);
        return;
    }
    _state.store(State::Loaded);
    network.Log(LogType::Log, what + " loaded");
    LoadSucceeded();
}

void HouseAd::StartShow() {
    const auto network = _network.lock();
    if (!network || _destroyed.load()) {
        return;
    }
    const std::string what =
        std::string("House ad network: ") + FormatName(_format) + " advert '" + _unitId + "'";
    if (!Loaded()) {
        Debug::LogWarning(what + " is not loaded and cannot be shown");
        return;
    }
    IHouseAdPresenter* presenter = network->Presenter();
    const bool fails = network->DecidePresentFails();
    // Set before Present because PageRewardEarned and PageClosed ignore an event in any other
    // state, even one raised while Present is still running.
    _state.store(State::Showing);
    _rewardPaid = false;
    // Evaluated left to right: a drawn failure or a missing presenter never reaches NextPage, so
    // it uses up no creative number.
    if (fails || !presenter || !presenter->Present(network->NextPage(_format), PageEvents())) {
        _state.store(State::Loaded);
        Debug::LogWarning(what + " could not be presented");
        OnWorker(*network, 0.0, [](HouseAd& ad) {
            ad.PresentFailed({AdErrorCode::InternalError, "The advert could not be presented"});
        });
        return;
    }
    Debug::Log(what + " is shown");
    OnWorker(*network, 0.0, [](HouseAd& ad) { ad.Presented(); });
}

HouseAdPageEvents HouseAd::PageEvents() {
    // The page holds the advert weakly, so an open page does not keep it alive and a late event
    // finds nothing to call.
    const std::weak_ptr<HouseAd> self = weak_from_this();
    return {[self] {
                if (const auto ad = self.lock()) {
                    ad->PageRewardEarned();
                }
            },
            [self] {
                if (const auto ad = self.lock()) {
                    ad->PageClosed();
                }
            }};
}

void HouseAd::PageRewardEarned() {
    const auto network = _network.lock();
    // The exchange comes last, so the flag is set only for a reward that is paid; a second report
    // in the same showing reads true and stops.
    if (!network || _state.load() != State::Showing || std::exchange(_rewardPaid, true)) {
        return;
    }
    OnWorker(*network, 0.0, [](HouseAd& ad) { ad.RewardEarned({"reward", 1.0}); });
}

void HouseAd::PageClosed() {
    const auto network = _network.lock();
    State expected = State::Showing;
    if (!network || !_state.compare_exchange_strong(expected, State::Shown)) {
        return;
    }
    OnWorker(*network, 0.0, [](HouseAd& ad) { ad.Dismissed(); });
}

void HouseAd::OnWorker(HouseAdNetwork& network, double delay, std::function<void(HouseAd&)> step, bool hold) {
    // A held load keeps the advert alive; otherwise an advert dropped by the game meanwhile reports nothing.
    std::shared_ptr<HouseAd> strong = hold ? shared_from_this() : nullptr;
    network.PostToWorker(delay,
                         [weak = weak_from_this(), strong = std::move(strong), step = std::move(step)] {
                             // The lock taken here keeps the advert alive through the step, and
                             // the destroyed flag is checked when the job runs, not when it was
                             // posted.
                             const std::shared_ptr<HouseAd> ad = strong ? strong : weak.lock();
                             if (ad && !ad->_destroyed.load()) {
                                 step(*ad);
                             }
                         });
}

} // namespace Engine::AdNetwork

/*
 * Plays the part of an ad network inside the game: load and show outcomes are drawn by chance from
 * the settings, and delayed jobs run on the worker's thread. A frame hook gives the worker the
 * game's time and waits for it, while log lines and RunOnMainThread go the other way through the
 * main-thread queue. Adverts hold the network weakly, but queued jobs use it by plain pointer or
 * reference, so the destructor stops the worker while the members still exist.
 */
#include "engine/services/ads/HouseAdNetwork.h"

#include "engine/app/App.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/services/ads/HouseInterstitialAd.h"
#include "engine/services/ads/HouseRewardedAd.h"
#include "engine/services/ads/HouseRewardedInterstitialAd.h"

#include <exception>
#include <sstream>
#include <utility>

namespace Engine::AdNetwork {

std::shared_ptr<HouseAdNetwork> HouseAdNetwork::Create(HouseAdNetworkSettings settings,
                                                       std::shared_ptr<IHouseAdPresenter> presenter,
                                                       App& app) {
    // The constructor is private, so make_shared cannot reach it. A shared owner has to exist
    // before adverts are made, or weak_from_this would be empty.
    std::shared_ptr<HouseAdNetwork> network(
        new HouseAdNetwork(std::move(settings), std::move(presenter), app.MainThread()));
    // Once a frame, after the frame's work, the network's thread does what has fallen due, and the frame
    // waits for it: what it reports reaches the game at the start of the next frame, whatever the machine's
    // load, so every run of the game sees its adverts at the same frames.
    network->_frameHook = app.AddHook(FramePhase::Render, [raw = network.get(), &app] {
        // A plain pointer, since a shared one in this callback would let the hook keep its own
        // owner alive. The time is set before the wait, so the wait covers jobs falling due in
        // this frame.
        raw->_worker.SetTime(app.GetTime().UnscaledTime());
        raw->_worker.WaitIdle();
    });
    // The hook has not run yet and the caller may post jobs before the next frame, so the clock
    // gets the game's time now.
    network->_worker.SetTime(app.GetTime().UnscaledTime());
    return network;
}

HouseAdNetwork::HouseAdNetwork(HouseAdNetworkSettings settings, std::shared_ptr<IHouseAdPresenter> presenter,
                               std::shared_ptr<MainThreadQueue> mainThread)
    : _settings(std::move(settings)), _presenter(std::move(presenter)), _mainThread(std::move(mainThread)),
      _random(_settings.seed) {}

HouseAdNetwork::~HouseAdNetwork() {
    _worker.Stop();
}

void HouseAdNetwork::Initialize(InitializationComplete onComplete) {
    std::ostringstream line;
    line << "House ad network: starting (fill rate " << _settings.fillRate << ", load latency "
         << _settings.loadLatency << " s, load failures " << _settings.loadFailureRate << ", show failures "
         << _settings.presentFailureRate << ", " << CurrentRequestConfiguration().testDeviceIds.size()
         << " test devices)";
    Debug::Log(line.str());
    PostToWorker(_settings.initializationLatency, [this, onComplete = std::move(onComplete)] {
        Log(LogType::Log, "House ad network: ready");
        if (onComplete) {
            // Runs on the network's thread; an exception thrown by the callback ends in
            // PostToWorker's handlers and is logged.
            onComplete({true, "House adverts"});
        }
    });
}

void HouseAdNetwork::SetRequestConfiguration(RequestConfiguration configuration) {
    const std::scoped_lock lock(_mutex);
    _requestConfiguration = std::move(configuration);
}

RequestConfiguration HouseAdNetwork::CurrentRequestConfiguration() const {
    const std::scoped_lock lock(_mutex);
    return _requestConfiguration;
}

void HouseAdNetwork::SetiOSAppPauseOnBackground(bool pause) {
    const std::scoped_lock lock(_mutex);
    _pauseOniOSBackground = pause;
}

bool HouseAdNetwork::PausesOniOSBackground() const {
    const std::scoped_lock lock(_mutex);
    return _pauseOniOSBackground;
}

std::shared_ptr<IInterstitialAd> HouseAdNetwork::CreateInterstitialAd(std::string_view unitId) {
    return std::make_shared<HouseInterstitialAd>(weak_from_this(), std::string(unitId));
}

std::shared_ptr<IRewardedAd> HouseAdNetwork::CreateRewardedAd(std::string_view unitId) {
    return std::make_shared<HouseRewardedAd>(weak_from_this(), std::string(unitId));
}

void HouseAdNetwork::LoadRewardedInterstitialAd(std::string_view unitId, const AdRequest& /*request*/,
                                                RewardedInterstitialLoaded onLoaded) {
    // This is the only owner made here, so the pending load has to hold the advert itself until it
    // reports (holdWhileLoading in HouseAd).
    const auto ad = std::make_shared<HouseRewardedInterstitialAd>(weak_from_this(), std::string(unitId));
    ad->Load(std::move(onLoaded));
}

void HouseAdNetwork::RunOnMainThread(std::function<void()> action) {
    _mainThread->Post(std::move(action));
}

void HouseAdNetwork::PostToWorker(double delay, std::function<void()> job) {
    _worker.PostAfter(delay, [this, job = std::move(job)] {
        // Nothing may escape onto the worker's own loop; what went wrong reaches the log.
        try {
            job();
        } catch (const std::exception& error) {
            Log(LogType::Error, std::string("House ad network: ") + error.what());
        } catch (...) {
            Log(LogType::Error, "House ad network: an unknown error");
        }
    });
}

std::optional<AdError> HouseAdNetwork::DecideLoad(std::string_view unitId) {
    if (!unitId.starts_with(UnitPrefix)) {
        return AdError{AdErrorCode::InvalidRequest,
                       "Invalid request: the house ad network has no ad unit '" + std::string(unitId) + "'"};
    }
    // Failure is drawn before fill, and fill only for loads that did not fail. With a failure rate
    // of 0.1 and a fill rate of 0.8, 10% of valid loads give NetworkError, 18% (0.9 * 0.2) give
    // NoFill and 72% succeed.
    if (Roll(_settings.loadFailureRate)) {
        return AdError{AdErrorCode::NetworkError, "Network error: the advert could not be fetched"};
    }
    if (!Roll(_settings.fillRate)) {
        return AdError{AdErrorCode::NoFill, "No fill: there is no advert to show now"};
    }
    return std::nullopt;
}

bool HouseAdNetwork::DecidePresentFails() {
    return Roll(_settings.presentFailureRate);
}

HouseAdPage HouseAdNetwork::NextPage(HouseAdFormat format) {
    HouseAdPage page;
    page.format = format;
    // One count serves all formats, from 0: an interstitial and then a rewarded page get 0 and 1.
    page.creative = _shownPages++;
    const bool rewarded = format != HouseAdFormat::Interstitial;
    page.closeButtonDelay = rewarded ? _settings.rewardedCloseDelay : _settings.interstitialCloseDelay;
    page.rewardDuration = rewarded ? _settings.rewardedDuration : 0.0;
    return page;
}

void HouseAdNetwork::Log(LogType type, std::string line) {
    _mainThread->Post([type, line = std::move(line)] { Logger::Instance().Write(type, line); });
}

bool HouseAdNetwork::Roll(double chance) {
    // Certain outcomes skip the generator, which loads and showings share, so a rate of 0 or 1
    // does not shift the draws that follow. In between, a chance of 0.25 is true for a draw of 0.2
    // and false for 0.3.
    if (chance <= 0.0) {
        return false;
    }
    if (chance >= 1.0) {
        return true;
    }
    const std::scoped_lock lock(_mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(_random) < chance;
}

} // namespace Engine::AdNetwork

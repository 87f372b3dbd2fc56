/*
 * Turns a request for a rewarded advert into one of three outcomes: an error window, the advert at
 * once, or a wait that ends in the advert. The wait is a coroutine whose handle in
 * _waitAdCoroutine is set only while it is pending; the waiting screen's actions stop it through
 * that handle. The screen and the coroutine can both outlive this object, so each checks the life
 * token before using it.
 */
#include "game/Ads/RewardedAdServiceUIDecorator.h"

#include "engine/app/Application.h"
#include "engine/tasks/Awaitables.h"
#include "game/Ads/Admob/AdmobRewardedAdCoreService.h"
#include "game/Ads/IAdsUIShowing.h"
#include "game/Application/ICoroutineRunner.h"

#include <utility>

namespace Ads {

RewardedAdServiceUIDecorator::RewardedAdServiceUIDecorator(
    Infrastructure::ICoroutineRunner& coroutineRunner,
    std::unique_ptr<AdmobRewardedAdCoreService> rewardedAdService, IAdsUIShowing& uiShowing)
    : _coroutineRunner(coroutineRunner), _rewardedAdService(std::move(rewardedAdService)),
      _uiShowing(uiShowing) {}

// A wait still running finds the decorator gone and ends.
RewardedAdServiceUIDecorator::~RewardedAdServiceUIDecorator() = default;

void RewardedAdServiceUIDecorator::Initialize() {
    _rewardedAdService->Initialize();
}

bool RewardedAdServiceUIDecorator::RewardedVideoReady() const {
    return _rewardedAdService->RewardedVideoReady();
}

void RewardedAdServiceUIDecorator::Show(std::function<void()> rewardPlayer) {
    // The connection is checked before the advert, so even a loaded one is not shown offline;
    // rewardPlayer is then dropped without running.
    if (!Engine::Application::IsInternetReachable()) {
        _uiShowing.ShowNoInternet();
        return;
    }
    if (_rewardedAdService->RewardedVideoReady()) {
        _rewardedAdService->Show(std::move(rewardPlayer));
        return;
    }
    StartWaitingAdLoad(std::move(rewardPlayer));
}

void RewardedAdServiceUIDecorator::StartWaitingAdLoad(std::function<void()> rewardPlayer) {
    _uiShowing.ShowWaiting(TimeUserCanSkipWaiting, WaitMaxTime, [life = std::weak_ptr(_life), this] {
        if (!life.expired()) {
            StopWaitAdCoroutine();
        }
    });
    // An earlier wait must end before its handle is overwritten. Left running, it would also see
    // the advert load and call Show with the earlier reward.
    StopWaitAdCoroutine();
    _waitAdCoroutine = _coroutineRunner.StartCoroutine(WaitAdLoad(_life, this, std::move(rewardPlayer)));
}

void RewardedAdServiceUIDecorator::StopWaitAdCoroutine() {
    if (_waitAdCoroutine) {
        // The member is emptied before the runner is called, so a repeated stop finds no handle
        // and does nothing.
        _coroutineRunner.StopCoroutine(std::exchange(_waitAdCoroutine, {}));
    }
}

// Static, with its state passed by value, so that the routine's frame holds the token and the
// reward itself and self is used only after the token has been checked.
Engine::Task<> RewardedAdServiceUIDecorator::WaitAdLoad(std::weak_ptr<const Engine::LifeToken> life,
                                                        RewardedAdServiceUIDecorator* self,
                                                        std::function<void()> rewardPlayer) {
    // Expiry counts as loaded so that the wait can end, and it is tested first because self may be
    // dangling.
    const auto loaded = [life, self] { return life.expired() || self->RewardedVideoReady(); };
    co_await Engine::WaitUntil(loaded);
    if (life.expired()) {
        co_return;
    }
    // Cleared before the screen closes: a stop requested from here on finds no handle and cannot
    // cancel the routine on its way to Show.
    self->_waitAdCoroutine = {};
    self->_uiShowing.OnAdShown();
    self->_rewardedAdService->Show(std::move(rewardPlayer));
}

} // namespace Ads

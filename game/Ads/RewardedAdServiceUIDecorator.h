#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Ads/Admob/IAdService.h"
#include "game/Ads/Admob/IRewardedAdService.h"

#include <functional>
#include <memory>

namespace Infrastructure {
class ICoroutineRunner;
}

namespace Ads {

class IAdsUIShowing;
class AdmobRewardedAdCoreService;

// The rewarded adapter as the player meets it: without a connection the error window "no internet"; with a
// loaded advert the advert at once; otherwise the waiting screen until the advert has loaded (then it closes
// and the advert shows), until the player closes it, or for WaitMaxTime seconds (then the error window "no
// video"). One wait at a time: a new one replaces the old.
class RewardedAdServiceUIDecorator final : public IRewardedAdService, public IAdService {
public:
    static constexpr float TimeUserCanSkipWaiting = 2.0F;
    static constexpr float WaitMaxTime = 10.0F;

    RewardedAdServiceUIDecorator(Infrastructure::ICoroutineRunner& coroutineRunner,
                                 std::unique_ptr<AdmobRewardedAdCoreService> rewardedAdService,
                                 IAdsUIShowing& uiShowing);
    ~RewardedAdServiceUIDecorator() override;

    // Starts the wrapped adapter.
    void Initialize() override;
    [[nodiscard]] bool RewardedVideoReady() const override;
    void Show(std::function<void()> rewardPlayer) override;

    [[nodiscard]] AdmobRewardedAdCoreService& Adapter() const { return *_rewardedAdService; }
    [[nodiscard]] bool IsWaiting() const { return static_cast<bool>(_waitAdCoroutine); }

private:
    void StartWaitingAdLoad(std::function<void()> rewardPlayer);
    void StopWaitAdCoroutine();
    static Engine::Task<> WaitAdLoad(std::weak_ptr<const Engine::LifeToken> life,
                                     RewardedAdServiceUIDecorator* self, std::function<void()> rewardPlayer);

    Infrastructure::ICoroutineRunner& _coroutineRunner;
    std::unique_ptr<AdmobRewardedAdCoreService> _rewardedAdService;
    IAdsUIShowing& _uiShowing;
    Engine::CoroutineHandle _waitAdCoroutine;
    std::shared_ptr<const Engine::LifeToken> _life = std::make_shared<const Engine::LifeToken>();
};

} // namespace Ads

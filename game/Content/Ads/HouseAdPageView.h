#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/services/ads/IHouseAdPresenter.h"
#include "game/Content/Ads/HouseAdCreatives.h"

#include <cstdint>

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Content::Ads {

// The running page of a house advert, on its root. The close button appears after the page's delay (an
// interstitial counts the seconds down where it will appear); a rewarded page fills its bar over the reward's
// duration and reports the reward earned when the bar is full. Closing destroys the page; however the page
// ends (closed, or destroyed with everything at the end of the game), it reports closed once. Time is
// unscaled: an advert runs on while the game is paused.
class HouseAdPageView final : public Engine::Component {
public:
    struct Parts {
        Engine::Ref<Engine::Button> closeButton;
        Engine::Ref<Engine::Text> closeCountdown; // null on rewarded pages
        Engine::Ref<Engine::Text> hint;
        Engine::Ref<Engine::Image> rewardFill; // null on interstitials
        Engine::Ref<Engine::Text> rewardLabel; // null on interstitials
    };

    void Construct(Parts parts, const Engine::AdNetwork::HouseAdPage& page, HouseAdPageTexts texts,
                   Engine::AdNetwork::HouseAdPageEvents events);

    [[nodiscard]] Engine::AdNetwork::HouseAdFormat Format() const { return _page.format; }
    [[nodiscard]] bool Closable() const { return _phase != Phase::Waiting; }
    [[nodiscard]] bool RewardEarned() const { return _rewardEarned; }
    // Closes the page as its close button does, once it may be closed.
    void Close();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    enum class Phase : std::uint8_t { Waiting, Closable, Closing };

    void ShowTimes();
    void MakeClosable();
    void EarnReward();
    [[nodiscard]] bool IsRewarded() const;

    Parts _parts;
    Engine::AdNetwork::HouseAdPage _page;
    HouseAdPageTexts _texts{};
    Engine::AdNetwork::HouseAdPageEvents _events;
    Engine::Subscription _closeClick;
    double _elapsed = 0.0;
    Phase _phase = Phase::Waiting;
    bool _rewardEarned = false;
};

} // namespace Content::Ads

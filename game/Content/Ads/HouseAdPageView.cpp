/*
 * Runs a house advert page from its first frame to its end. Construct must come first, since it
 * hands over the widgets, times and events that every update uses. Each update adds unscaled time,
 * moves the page on from waiting to closable, grants the reward when due and then rewrites the
 * texts. Closing only asks for destruction; the closed event is sent from OnDestroy.
 */
#include "game/Content/Ads/HouseAdPageView.h"

#include "engine/core/CompositeFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Content::Ads {

namespace {

using Engine::AdNetwork::HouseAdFormat;

std::string WithSeconds(std::string_view text, double seconds) {
    // Rounded up, so 4.2 s left shows 5 and 0 appears only when the time is over; negative rests
    // become 0. If formatting fails the text is shown as it is.
    const int whole = static_cast<int>(std::ceil(std::max(seconds, 0.0)));
    return Engine::CompositeFormat::Format(text, whole).value_or(std::string(text));
}

} // namespace

void HouseAdPageView::Construct(Parts parts, const Engine::AdNetwork::HouseAdPage& page,
                                HouseAdPageTexts texts, Engine::AdNetwork::HouseAdPageEvents events) {
    _parts = std::move(parts);
    _page = page;
    _texts = texts;
    _events = std::move(events);
    _parts.closeButton->GetGameObject().SetActive(false);
    _closeClick = _parts.closeButton->onClick.Subscribe([this] { Close(); });
    // Fills the labels at once, so they are not blank until the first update.
    ShowTimes();
}

bool HouseAdPageView::IsRewarded() const {
    return _page.format != HouseAdFormat::Interstitial;
}

void HouseAdPageView::Update() {
    if (_phase == Phase::Closing) {
        return;
    }
    _elapsed += Engine::Time::UnscaledDeltaTime();
    if (_phase == Phase::Waiting && _elapsed >= _page.closeButtonDelay) {
        MakeClosable();
    }
    // The reward's clock is independent of the close delay. With a delay of 5 and a duration of
    // 30, the page can be closed from 5 s on, and then ends without a reward.
    if (IsRewarded() && !_rewardEarned && _elapsed >= _page.rewardDuration) {
        EarnReward();
    }
    // Last, so that a change of state made above shows in the same frame.
    ShowTimes();
}

void HouseAdPageView::ShowTimes() {
    if (_parts.closeCountdown) {
        _parts.closeCountdown->text = WithSeconds("{0}", _page.closeButtonDelay - _elapsed);
    }
    if (!IsRewarded()) {
        _parts.hint->text = _phase == Phase::Waiting
                                ? WithSeconds(_texts.closableIn, _page.closeButtonDelay - _elapsed)
                                : std::string(_texts.closable);
        return;
    }
    // Avoids dividing by zero when the reward has no duration.
    const double duration = std::max(_page.rewardDuration, 1e-6);
    _parts.rewardFill->fillAmount = static_cast<float>(std::clamp(_elapsed / duration, 0.0, 1.0));
    _parts.rewardLabel->text = _rewardEarned ? std::string(_texts.rewardEarned)
                                             : WithSeconds(_texts.rewardIn, _page.rewardDuration - _elapsed);
    _parts.hint->text = _rewardEarned ? std::string(_texts.closable) : std::string(_texts.watchToEnd);
}

void HouseAdPageView::MakeClosable() {
    _phase = Phase::Closable;
    _parts.closeButton->GetGameObject().SetActive(true);
    if (_parts.closeCountdown) {
        _parts.closeCountdown->GetGameObject().SetActive(false);
    }
}

void HouseAdPageView::EarnReward() {
    // Set before the event, so a handler that asks RewardEarned() gets true.
    _rewardEarned = true;
    if (_events.rewardEarned) {
        _events.rewardEarned();
    }
}

void HouseAdPageView::Close() {
    // Close is public, so a call during the delay or after a first close ends here.
    if (_phase != Phase::Closable) {
        return;
    }
    _phase = Phase::Closing;
    // The page lasts until the end of the frame: a second click meanwhile must not close it again.
    _closeClick.Reset();
    Engine::Destroy(GetGameObject());
}

void HouseAdPageView::OnDestroy() {
    _closeClick.Reset();
    // The callback is taken out of _events before it runs, so it cannot be called a second time,
    // even if it leads back here.
    if (const auto closed = std::exchange(_events.closed, nullptr)) {
        closed();
    }
}

} // namespace Content::Ads

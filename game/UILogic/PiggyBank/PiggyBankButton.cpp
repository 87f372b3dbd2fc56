/*
 * Keeps a label at the piggy bank's content and plays its animations. Each change event refreshes
 * the label and interrupts the idle loop with the coin animation, whose end callback starts idling
 * again. Without an animator only the label works.
 */
#include "game/UILogic/PiggyBank/PiggyBankButton.h"

#include "engine/anim/Animator.h"
#include "game/Services/AllServices.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"

#include <string>

namespace UILogic {

void PiggyBankButton::Start() {
    _piggyService = Services::AllServices::Container().Single<Services::PiggyBank::IPiggyBankService>();
    if (animator) {
        _animationHelper = std::make_unique<Tools::Animations::AnimationHelper>(*animator);
    }
    PlayIdle();
    ShowContent();
    _changed = _piggyService->OnPiggyBankChanged().Subscribe([this] { PlayAnim(); });
}

void PiggyBankButton::PlayAnim() {
    ShowContent();
    if (!_animationHelper) {
        return;
    }
    StopCoroutine(_idle);
    // A coin animation still running is stopped too, or its end callback would start a second idle
    // loop beside the new one.
    StopCoroutine(_playing);
    // The one-shot ends the idle loop; the piggy goes back to idling once it has swallowed the coin.
    _playing =
        StartCoroutine(_animationHelper->PlayOneShot(std::string(CoinAnimation), [this] { PlayIdle(); }));
}

void PiggyBankButton::PlayIdle() {
    if (!_animationHelper) {
        return;
    }
    _idle = StartCoroutine(_animationHelper->PlayLoopedAnimation(std::string(IdleAnimation), IdleDelay));
}

void PiggyBankButton::ShowContent() {
    SetText(std::to_string(_piggyService->GetBank()));
}

void PiggyBankButton::OnDestroy() {
    // Unsubscribing comes first, so no change event can reach PlayAnim once the helper is
    // released.
    _changed.Reset();
    if (_animationHelper) {
        _animationHelper->Release();
    }
    CustomButton::OnDestroy();
}

} // namespace UILogic

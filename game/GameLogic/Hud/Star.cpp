/*
 * Switches a star on or off with an animation, if it has an animator, and a sound; a repeated
 * state replays both, so the progress bar compares IsShown first.
 */
#include "game/GameLogic/Hud/Star.h"

#include "engine/anim/Animator.h"
#include "game/Services/AllServices.h"

namespace GameLogic {

using Services::AudioService::SoundName;

void Star::Awake() {
    _audioService = Services::AllServices::Container().Single<Services::AudioService::IAudioService>();
}

void Star::SetActive(bool value) {
    _isShown = value;
    if (animator) {
        animator->Play(value ? AppearState : HideState);
    }
    _audioService->Play(value ? SoundName::StarOn : SoundName::FadingStar);
}

} // namespace GameLogic

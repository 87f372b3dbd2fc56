/*
 * Shows a paid day by hiding its rewards and putting one of two marks in their place. The view's
 * previous state picks the mark: after ReadyToClaim it is checkMark, popped in, and otherwise
 * checkMarkImage, without a pop. Exit brings the rewards back.
 */
#include "game/UIManagement/GameWindows/DailyReward/Claimed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/UIManagement/GameWindows/DailyReward/DailyRewardEntity.h"

namespace UIManagement::GameWindows::DailyReward {

namespace {

// An unset reference is passed over, so a view may lack any of these objects.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

// The window may stand over a paused game: the pop runs on real time.
void PopIn(Engine::GameObject& mark) {
    Engine::Transform& transform = mark.GetTransform();
    Engine::Tweens::Kill(transform);
    transform.SetLocalScale(Engine::Vector3(0.0F));
    Engine::DOScale(transform, 1.0F, Claimed::PopDuration)
        .SetEase(Engine::Ease::OutBack)
        .SetUpdate(Engine::TimeKind::Unscaled);
}

} // namespace

void Claimed::Enter() {
    // The base must run first, since it fills previousEnumState. Entering Claimed again finds
    // Claimed there, so the popped mark gives way to the still one.
    DailyRewardState::Enter();
    const bool justNow = previousEnumState == EnumState::ReadyToClaim;
    SetShown(dailyRewardEntity.checkMark, justNow);
    SetShown(dailyRewardEntity.checkMarkImage, !justNow);
    SetShown(dailyRewardEntity.rewardsView, false);
    if (justNow && dailyRewardEntity.checkMark) {
        PopIn(*dailyRewardEntity.checkMark);
    }
}

void Claimed::Exit() {
    SetShown(dailyRewardEntity.checkMark, false);
    SetShown(dailyRewardEntity.checkMarkImage, false);
    SetShown(dailyRewardEntity.rewardsView, true);
}

} // namespace UIManagement::GameWindows::DailyReward

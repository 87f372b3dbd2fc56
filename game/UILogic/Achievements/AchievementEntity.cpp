/*
 * Runs one achievement row: status, texts, bar and button are derived from the shared progress
 * data and the goal and reward lists. Construct must come first, since SetupHud and Claim use the
 * pointers it stores. A claim goes to the service, whose callback lets IncreaseGoal move the data
 * to the next goal or to Finished and then redraws the row with SetupHud. SetSiblingIndex moves
 * the row to the end of its siblings, shrinking it first if it has newly finished.
 */
#include "game/UILogic/Achievements/AchievementEntity.h"

#include "engine/anim/Animator.h"
#include "engine/core/CompositeFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Localization/StringExtension.h"
#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/UILogic/Achievements/AchievementButton.h"

#include <algorithm>
#include <string>

namespace UILogic {

using Services::DataManagementService::AchievementsStatus;

void AchievementEntity::Construct(Services::DataManagementService::AchievementsData& data,
                                  const GoogleSheets::GoogleSheetsSettings::AchievementsParams& params,
                                  Services::AchievementsService::IAchievementsService& service) {
    // Plain pointers are kept, so the data, parameters and service must outlive the row; goal and
    // status changes are written straight into the caller's data.
    _achievementsData = &data;
    _achievementsParams = &params;
    _achievementsService = &service;
    if (animator && !_animationHelper) {
        _animationHelper = std::make_unique<Tools::Animations::AnimationHelper>(*animator);
    }
    // Only a row that finishes after this point gets the pause and shrinking in SetSiblingIndex.
    isFinishedPreviously = data.status == AchievementsStatus::Finished;
    getButton->Init().AddListener([this] { Claim(); });
    // Data without a goal gets its first one before SetupHud, which would take a goal of 0 as
    // reached and show a full bar.
    if (data.goalValue == 0 && !params.goalValues.empty()) {
        data.goalValue = GetCurrentGoal();
    }
    // An id of 3 gives the key achievementTitle_3; if formatting fails, the bare key is used.
    const std::string key =
        Engine::CompositeFormat::Format("achievementTitle_{0}", params.id).value_or("achievementTitle");
    text->text = Localization::StringExtension::Translate(key);
    if (description) {
        description->text = Localization::StringExtension::Translate(
            Engine::CompositeFormat::Format("achievementDesc_{0}", params.id).value_or("achievementDesc"));
    }
    SetupHud();
}

AchievementsStatus AchievementEntity::Status() const {
    return _achievementsData->status;
}

void AchievementEntity::SetupHud() {
    const int goal = _achievementsData->goalValue;
    const int value = _achievementsData->value;
    // A count of 12 for a goal of 10 shows as 10/10. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp requires.
    const int shown = std::clamp(value, 0, std::max(goal, 0));
    textProgress->text = Engine::CompositeFormat::Format("{0}/{1}", shown, goal).value_or("");
    // A goal of 0 is reached by any count.
    FillBar(goal > 0 ? static_cast<float>(shown) / static_cast<float>(goal) : 1.0F);
    SetStatus();
    SetupText();
    getButton->SetInteractable(value >= goal);
    getButton->SetPrice(GetCoinsReward());
    getButton->GetGameObject().SetActive(!IsFinished());
}

void AchievementEntity::FillBar(float amount) {
    Engine::Image* bar = progressBar.Get();
    // A fill still running from an earlier redraw would go on writing over the new amount.
    Engine::Tweens::Kill(*bar);
    bar->fillAmount = 0.0F;
    if (amount >= 1.0F) {
        bar->fillAmount = 1.0F;
        return;
    }
    // The bar is also the tween's target, which is how the Kill above and the one in OnDestroy
    // find it.
    Engine::Tweens::To([bar] { return bar->fillAmount; }, [bar](float fill) { bar->fillAmount = fill; },
                       amount, FillDuration, *bar);
}

void AchievementEntity::SetStatus() {
    auto& data = *_achievementsData;
    // Finished must be left alone: the count still meets the last goal, so the code below would
    // turn it back to ReadyToClaim.
    if (data.status == AchievementsStatus::Finished) {
        PlayCompleted();
        return;
    }
    data.status =
        data.value < data.goalValue ? AchievementsStatus::Progress : AchievementsStatus::ReadyToClaim;
    // Comes last so that it overrides the choice above: for a goal of 10, a count of 0 is
    // NotStart, 4 is Progress and 10 is ReadyToClaim.
    if (data.value == 0) {
        data.status = AchievementsStatus::NotStart;
    }
}

void AchievementEntity::SetupText() {
    const bool reached = _achievementsData->value >= _achievementsData->goalValue;
    const std::string caption =
        Localization::StringExtension::Translate(reached ? "achieveButtonGet" : "achieveButtonProgress");
    if (getButtonText) {
        getButtonText->text = caption;
    }
}

void AchievementEntity::Claim() {
    // The reward is worked out before the callback raises goalIndex, so it belongs to the goal
    // just reached.
    _achievementsService->Claim(GetCoinsReward(), [this] {
        IncreaseGoal();
        SetupHud();
    });
}

void AchievementEntity::IncreaseGoal() {
    auto& data = *_achievementsData;
    Engine::Debug::Log(
        Engine::CompositeFormat::Format("goalValue {0} value {1}", data.goalValue, data.value).value_or(""));
    const auto& goals = _achievementsParams->goalValues;
    // With goals 10, 50 and 100, a claim at index 0 moves on to 50, and one at index 2 finishes
    // with the goal left at 100. The count is not reset, so it carries over to the next goal.
    if (static_cast<std::size_t>(data.goalIndex) + 1 >= goals.size()) {
        data.goalValue = goals.empty() ? data.goalValue : goals.back();
        data.status = AchievementsStatus::Finished;
        PlayCompleted();
        return;
    }
    ++data.goalIndex;
    data.goalValue = GetCurrentGoal();
}

// An index outside the reward list pays 0 coins, whereas GetCurrentGoal falls back to the last
// goal.
int AchievementEntity::GetCoinsReward() const {
    const auto& rewards = _achievementsParams->coinRewards;
    const int index = _achievementsData->goalIndex;
    return index >= 0 && static_cast<std::size_t>(index) < rewards.size()
               ? rewards[static_cast<std::size_t>(index)]
               : 0;
}

int AchievementEntity::GetCurrentGoal() const {
    const auto& goals = _achievementsParams->goalValues;
    if (goals.empty()) {
        return 0;
    }
    const auto index = static_cast<std::size_t>(std::max(_achievementsData->goalIndex, 0));
    return index < goals.size() ? goals[index] : goals.back();
}

bool AchievementEntity::IsFinished() const {
    return _achievementsData->status == AchievementsStatus::Finished;
}

void AchievementEntity::PlayCompleted() {
    if (!_animationHelper) {
        return;
    }
    // The last claim gets here twice, from IncreaseGoal and then from SetStatus; stopping the
    // earlier routine leaves one playing.
    StopCoroutine(_completed);
    _completed = StartCoroutine(_animationHelper->PlayOneShot(std::string(CompletedAnimation), {}));
}

// The row is moved by the window's sort, which awaits it; everything after a wait checks that the row is
// still there, since the sort's routine does not belong to the row.
Engine::Task<> AchievementEntity::SetSiblingIndex() {
    // Both are locals of the coroutine, so they can still be asked after the row itself is
    // destroyed.
    const Engine::Ref<AchievementEntity> self = this;
    const std::weak_ptr<const Engine::LifeToken> life = Life();
    if (IsFinished() && !isFinishedPreviously) {
        // Set before the first wait, so a second sort that starts meanwhile does not shrink the
        // row again.
        isFinishedPreviously = true;
        co_await Wait(life, FinishedPause);
        if (!self) {
            co_return;
        }
        Engine::DOScale(GetTransform(), 0.0F, ScaleDuration);
        co_await Wait(life, ScaleDuration);
        if (!self) {
            co_return;
        }
    }
    // A newly finished row has been scaled to 0 by now, so its jump to the end is not seen.
    GetTransform().SetAsLastSibling();
    if (GetTransform().LocalScale().x < 1.0F) {
        Engine::DOScale(GetTransform(), 1.0F, ScaleDuration);
    }
}

Engine::Task<> AchievementEntity::Wait(std::weak_ptr<const Engine::LifeToken> life, float seconds) {
    const double end = Engine::TimeState::Current().ElapsedTime() + seconds;
    // The condition captures the token and the end time but not the row, and an expired token ends
    // the wait early.
    const auto over = [life, end] {
        return life.expired() || Engine::TimeState::Current().ElapsedTime() >= end;
    };
    co_await Engine::WaitUntil(over);
}

// Listeners and tweens refer to the row or its bar, so they are removed before those go; the
// button or bar may already be gone, hence the checks.
void AchievementEntity::OnDestroy() {
    if (getButton) {
        getButton->RemoveListeners();
    }
    Engine::DOKill(GetTransform());
    if (progressBar) {
        Engine::Tweens::Kill(*progressBar);
    }
    if (_animationHelper) {
        _animationHelper->Release();
    }
}

} // namespace UILogic

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/AchievementsService/IAchievementEntity.h"
#include "game/Tools/Animations/AnimationHelper.h"

#include <memory>
#include <string_view>

namespace Engine {
class Animator;
class CanvasGroup;
class Image;
class Text;
} // namespace Engine

namespace UILogic {

class AchievementButton;

// One row of the achievements' window: the title, the progress towards the current goal as a bar and as
// "value/goal", and the button that claims the goal's coins. The row keeps its record's status in step with
// the counter; after the last goal it shows itself completed and, once sorted, moves to the end of the list.
class AchievementEntity final : public Engine::Component,
                                public Services::AchievementsService::IAchievementEntity {
public:
    static constexpr std::string_view CompletedAnimation = "Completed";
    static constexpr float FillDuration = 1.0F;
    // Game seconds a row that was finished just now stays in place, and takes to shrink and to grow back.
    static constexpr float FinishedPause = 1.0F;
    static constexpr float ScaleDuration = 0.5F;

    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Text> description;
    Engine::Ref<AchievementButton> getButton;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::Text> textProgress;
    Engine::Ref<Engine::Text> getButtonText;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    bool isFinishedPreviously = false;

    [[nodiscard]] std::weak_ptr<const Engine::LifeToken> Life() const override { return Component::Life(); }
    void Construct(Services::DataManagementService::AchievementsData& data,
                   const GoogleSheets::GoogleSheetsSettings::AchievementsParams& params,
                   Services::AchievementsService::IAchievementsService& service) override;
    [[nodiscard]] Services::DataManagementService::AchievementsStatus Status() const override;
    [[nodiscard]] bool FinishesNow() const override { return IsFinished() && !isFinishedPreviously; }
    Engine::Task<> SetSiblingIndex() override;

    // Shows the record against its current goal and sets the status and the button from it.
    void SetupHud();
    // The button's handler: pays the goal's coins and moves on to the next goal.
    void Claim();
    // The next goal of the ladder, or finished after the last one.
    void IncreaseGoal();
    // The coins of the current goal; 0 where the reward ladder is shorter than the goal ladder.
    [[nodiscard]] int GetCoinsReward() const;
    // The goal at the current index, or the last goal once the index is past the end.
    [[nodiscard]] int GetCurrentGoal() const;
    [[nodiscard]] bool IsFinished() const;

protected:
    void OnDestroy() override;

private:
    void SetStatus();
    void SetupText();
    void FillBar(float amount);
    void PlayCompleted();
    // Ends after the game seconds, or as soon as the row is destroyed.
    static Engine::Task<> Wait(std::weak_ptr<const Engine::LifeToken> life, float seconds);

    Services::DataManagementService::AchievementsData* _achievementsData = nullptr;
    const GoogleSheets::GoogleSheetsSettings::AchievementsParams* _achievementsParams = nullptr;
    Services::AchievementsService::IAchievementsService* _achievementsService = nullptr;
    std::unique_ptr<Tools::Animations::AnimationHelper> _animationHelper;
    Engine::CoroutineHandle _completed;
};

} // namespace UILogic

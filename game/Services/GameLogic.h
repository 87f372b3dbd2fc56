/*
 * Holds the state of the current attempt beside the bonus ladder, which outlasts it. CreateModels
 * re-arms the fail flag, level, ladder and item list but leaves the timer alone, so SetTimer has
 * to fill it separately. CreateCompleteLevelWindow turns the time left into _levelStars, which the
 * ladder and the stored result then use. Item access goes through one pointer that switches
 * between the factory's list and an empty one.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/Ads/IGlobalAdService.h"
#include "game/Factory/IGameFactory.h"
#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/DailyRewardService/IDailyRewardService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace Services {

// One attempt at a level at a time. The items left on the board are the factory's own list of the level's
// items, so a matched item taken off here is gone there too.
class GameLogic final : public IGameLogic {
public:
    // A share of the full time: 0.75 of 121 seconds is 90.75, so 91 seconds left earns three stars
    // and 90 earns two.
    static constexpr float ThreeStarValue = 0.75F;
    // Here the border is 50.82 seconds: 51 left earns two stars, 50 earns one.
    static constexpr float TwoStarValue = 0.42F;
    // Names the saved ladder total in the preferences store; with another key, progress already
    // saved would no longer be found.
    static constexpr std::string_view TotalStarsCountKey = "TotalStarsCount";
    static constexpr float LevelTime = 121.0F;

    GameLogic(ServicePtr<Factory::IGameFactory> gameFactory,
              ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
              ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
              ServicePtr<AchievementsService::IAchievementsService> achievementsService,
              ServicePtr<Ads::IGlobalAdService> adService,
              ServicePtr<PiggyBank::IPiggyBankService> piggyBankService);

    void Initialization() override;

    Engine::Task<> CreateModels(std::string level, bool isReload) override;
    void ClearModels() override;
    void RemoveModel(::GameLogic::Model& model) override;
    Engine::Task<> CheckFinishGame() override;

    // Does not raise OnTimerIncrease, unlike IncreaseTimer.
    void SetTimer() override { _curTimer = _maxTimer; }
    void IncreaseTimer(float value) override;
    [[nodiscard]] Engine::Event<>& OnTimerIncrease() override { return _onTimerIncrease; }

    [[nodiscard]] float MaxTimer() const override { return _maxTimer; }
    [[nodiscard]] float CurTimer() const override { return _curTimer; }
    // Stores the value as given, with no clamp and no event, so the caller keeps it between 0 and
    // MaxTimer().
    void SetCurTimer(float value) override { _curTimer = value; }
    [[nodiscard]] int LevelStars() const override { return _levelStars; }
    [[nodiscard]] int TotalStarsCount() const override { return _totalStarsCount; }
    [[nodiscard]] int StarsForBonus() const override { return _starsForBonus; }
    [[nodiscard]] bool IsLevelReplay() const override { return _isLevelReplay; }
    void SetIsLevelReplay(bool value) override { _isLevelReplay = value; }

    void CreateFailWindow(UIManagement::GameWindows::FirstFailWindowType type) override;
    void CreateFirstFailWindow(UIManagement::GameWindows::FirstFailWindowType type) override;
    void CreateSecondFailWindow() override;
    void CreateCompleteLevelWindow() override;

    bool BonusIsReady() override;
    void GetBonusAndDecreaseStars() override;
    [[nodiscard]] float CurrentFillAmountValue() const override;
    [[nodiscard]] float PreviousFillAmountValue() const override;

    [[nodiscard]] std::vector<Engine::Ref<::GameLogic::Model>> FindEqualModelByKey(std::string_view key,
                                                                                   int count) const override;
    [[nodiscard]] std::vector<Engine::Ref<::GameLogic::Model>> ReturnThreeModel() const override;
    void SetRandomPosition() override;

    // The items of the attempt not yet matched.
    [[nodiscard]] const std::vector<Engine::Ref<::GameLogic::Model>>& GameModels() const {
        return *_gameModels;
    }
    // Stars for the time left now: three from three quarters of the full time, two from 42 %, else one.
    [[nodiscard]] int CurrentStars() const;

private:
    // Asks the database service on each call instead of keeping a reference.
    [[nodiscard]] DataManagementService::IUserDatabaseProvider& Progress() const;
    void OpenTutorial(std::string_view level);

    float _maxTimer = LevelTime;
    // Keeps the value of the last completion until the next one; a new attempt does not reset it.
    int _levelStars = 1;
    // A working copy of the stored total, loaded by CreateModels.
    int _totalStarsCount = 0;
    float _curTimer = 0.0F;
    Engine::Event<> _onTimerIncrease;
    // Until an attempt starts, and after it is cleared, a list of the logic's own.
    std::vector<Engine::Ref<::GameLogic::Model>> _noModels;
    // Never null: it points at _noModels or at the factory's list, so the methods use it without a
    // check. The factory's list must stay in place while it is pointed at.
    std::vector<Engine::Ref<::GameLogic::Model>>* _gameModels = &_noModels;
    ServicePtr<Factory::IGameFactory> _gameFactory;
    ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    ServicePtr<DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    ServicePtr<AchievementsService::IAchievementsService> _achievementsService;
    ServicePtr<Ads::IGlobalAdService> _adService;
    ServicePtr<PiggyBank::IPiggyBankService> _piggyBankService;
    ServicePtr<DailyRewardService::IDailyRewardService> _dailyRewadrService;
    ServicePtr<AudioService::IAudioService> _audioService;
    // Set by CreateModels and read again by CheckFinishGame, which needs it as a number.
    std::string _level;
    // Covers only failures that arrive through CreateFailWindow; the holder service keeps a flag
    // of its own for a full row.
    bool _isFailAlready = false;
    // Not zero even before the first attempt, because the fill amounts divide by it.
    int _starsForBonus = 10;
    bool _isLevelReplay = false;
    Engine::Subscription _levelCompleted;
};

} // namespace Services

#pragma once

#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/AudioService/IVibrationService.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/ModelHoldersService/IHolder.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/Services/ServicePtr.h"

#include <array>

namespace Services::CollectService {

// The row's content. A new item goes into the first free cell and then just after the first item of its kind
// already in the row, and the row is laid out again from the first cell, so equal items stand together.
// Three of a kind are a match: three seconds more, a sound, and 0.1 s later the items leave the row one by
// one, each asking the level logic whether the field is now empty.
class ModelCollector final : public ICollector {
public:
    static constexpr int MatchCount = 3;
    static constexpr float MatchTimeBonus = 3.0F;
    // The kinds that count for the ball achievement.
    static constexpr std::array<std::string_view, 4> Balls = {"Ball_01", "Ball_02", "Basketball_01",
                                                              "RugbyBall_01"};

    ModelCollector(ServicePtr<IGameLogic> completeLogic,
                   ServicePtr<ModelHoldersService::IHolder> holderService,
                   ServicePtr<PiggyBank::IPiggyBankService> piggyBankService);

    void Initialization() override;

    void Add(::GameLogic::Model& model) override;
    [[nodiscard]] const std::vector<Engine::Ref<::GameLogic::Model>>& CollectedModels() const override {
        return _collectedModels;
    }
    [[nodiscard]] std::vector<Engine::Ref<::GameLogic::Model>>
    ReturnModelsByKey(std::string_view key) const override;
    [[nodiscard]] Engine::Ref<::GameLogic::Model> ReturnLastModelInQueue() const override;
    [[nodiscard]] bool HaveModelInQueue() const override { return !_queueOfModels.empty(); }
    [[nodiscard]] bool IsSettled() const override;
    [[nodiscard]] std::optional<std::string> CheckEqualSelectedModels() const override;
    void RemoveModels(std::span<const Engine::Ref<::GameLogic::Model>> models) override;
    void CleanAll() override;
    void ResetCollectedModels() override;
    [[nodiscard]] Engine::Event<bool>& NoModelInQueue() override { return _noModelInQueue; }

private:
    void SortNewModel();
    void RelayRow();
    Engine::Task<> CheckMatch(std::string key);
    void OnMatchedModelRemoved(::GameLogic::Model& model);
    void Forget(const ::GameLogic::Model& model);
    void RaiseNoModelInQueue() { _noModelInQueue.Raise(HaveModelInQueue()); }

    std::vector<Engine::Ref<::GameLogic::Model>> _collectedModels;
    std::vector<Engine::Ref<::GameLogic::Model>> _queueOfModels;
    // Matched items still in their cells for the moment before they leave.
    std::vector<Engine::Ref<::GameLogic::Model>> _leaving;
    Engine::Event<bool> _noModelInQueue;
    ServicePtr<IGameLogic> _completeLogic;
    ServicePtr<ModelHoldersService::IHolder> _holderService;
    ServicePtr<PiggyBank::IPiggyBankService> _piggyBankService;
    ServicePtr<AchievementsService::IAchievementsService> _achievementService;
    ServicePtr<AudioService::IAudioService> _audioService;
    ServicePtr<AudioService::IVibrationService> _vibration;
};

} // namespace Services::CollectService

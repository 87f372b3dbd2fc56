/*
 * Keeps the collected items in two orders: _collectedModels is the row as shown, grouped by kind,
 * and _queueOfModels is the order of entry, used for undo. Add files an item in both, sorts it
 * into the row and starts CheckMatch. A match lists its items in _leaving and asks each to remove
 * itself; each removal comes back through OnMatchedModelRemoved, which drops the item from all
 * three lists and packs the row again. The cells only mirror _collectedModels, so a change to it
 * must be followed by RelayRow.
 */
#include "game/Services/CollectService/ModelCollector.h"

#include "engine/tasks/Awaitables.h"
#include "game/GameLogic/Model.h"
#include "game/GameLogic/ModelHolder.h"
#include "game/Services/AllServices.h"

#include <algorithm>

namespace Services::CollectService {

using DataManagementService::AchievementsType;

ModelCollector::ModelCollector(ServicePtr<IGameLogic> completeLogic,
                               ServicePtr<ModelHoldersService::IHolder> holderService,
                               ServicePtr<PiggyBank::IPiggyBankService> piggyBankService)
    : _completeLogic(completeLogic), _holderService(holderService), _piggyBankService(piggyBankService) {
    auto& services = AllServices::Container();
    _achievementService = services.Single<AchievementsService::IAchievementsService>();
    _audioService = services.Single<AudioService::IAudioService>();
    _vibration = services.Single<AudioService::IVibrationService>();
}

void ModelCollector::Initialization() {
    _collectedModels.clear();
}

void ModelCollector::Add(::GameLogic::Model& model) {
    _collectedModels.emplace_back(model);
    _queueOfModels.emplace_back(model);
    // With no free cell the item still stays in both lists, and RelayRow shows as much of the row
    // as there are cells.
    if (const auto cell = _holderService->ReturnFirstFreeModelHolder()) {
        cell->SetModelIntoHolder(model);
    }
    model.Highlight();
    _audioService->Play(AudioService::SoundName::MoveToCollectHolder);
    // SortNewModel takes the last entry as the new one, so it must run after the append above and
    // before anything else is added.
    SortNewModel();
    Routines().Start(CheckMatch(model.key));
}

// The new item, last in the row, moves to just after the first item of its kind.
void ModelCollector::SortNewModel() {
    // A copy, because pop_back below destroys the entry itself. The search stops before that entry
    // so that the item does not find itself.
    const Engine::Ref<::GameLogic::Model> added = _collectedModels.back();
    const auto last = std::prev(_collectedModels.end());
    const auto equal = std::find_if(_collectedModels.begin(), last, [&added](const auto& model) {
        return model && model->key == added->key;
    });
    // With a row A B C, a new B gives A B B C. An item without an equal stays at the end.
    if (equal != last) {
        _collectedModels.pop_back();
        _collectedModels.insert(std::next(equal), added);
    }
    RelayRow();
}

// Packs the row from the first cell in list order: cell j shows collected item j.
void ModelCollector::RelayRow() {
    const auto& cells = _holderService->ModelsHolders();
    // Cells showing row items are emptied first, so that an item that moves is not left in its old
    // cell too. If B leaves A B C, C goes from cell 2 to cell 1 and cell 2 stays empty. Busy cells
    // with items outside the row are left alone by this pass.
    for (const auto& cell : cells) {
        if (cell && cell->IsBusy() &&
            std::find(_collectedModels.begin(), _collectedModels.end(), cell->CurrentModel()) !=
                _collectedModels.end()) {
            cell->Clean();
        }
    }
    for (std::size_t j = 0; j < _collectedModels.size() && j < cells.size(); ++j) {
        if (!cells[j] || !_collectedModels[j]) {
            continue;
        }
        cells[j]->Clean();
        cells[j]->SetModelIntoHolder(*_collectedModels[j]);
    }
}

// The key is taken by value because it is used again after the wait, when the matched items may be
// gone.
Engine::Task<> ModelCollector::CheckMatch(std::string key) {
    const auto matched = ReturnModelsByKey(key);
    // The count must be exact. Matched items stay in the row until their removal is reported, so
    // an equal item added before then makes MatchCount + 1 and no second match.
    if (static_cast<int>(matched.size()) != MatchCount) {
        RaiseNoModelInQueue();
        _holderService->CheckFailGame();
        co_return;
    }
    _completeLogic->IncreaseTimer(MatchTimeBonus);
    if (key == _piggyBankService->PiggyModelKey()) {
        _piggyBankService->IncreaseCoins();
        _audioService->Play(AudioService::SoundName::CollectPiggyBankCoins);
    } else {
        _audioService->Play(AudioService::SoundName::CollectItems);
    }
    _vibration->Vibrate(AudioService::VibrationType::Medium);
    // Listed before any removal starts, so IsSettled is already false while the items are on their
    // way out.
    _leaving.insert(_leaving.end(), matched.begin(), matched.end());
    for (const auto& model : matched) {
        model->Remove([this](::GameLogic::Model& removed) { OnMatchedModelRemoved(removed); });
    }
    RaiseNoModelInQueue();
    co_await Engine::EndOfFrame();
    // A triple of balls counts towards both achievements, the ball one and the general one.
    if (std::find(Balls.begin(), Balls.end(), key) != Balls.end()) {
        _achievementService->IncreaseAchievementProgress(AchievementsType::CollectItemBall, MatchCount);
    }
    _achievementService->IncreaseAchievementProgress(AchievementsType::CollectItems, MatchCount);
}

// Its cell is already empty; the item is destroyed right after this.
void ModelCollector::OnMatchedModelRemoved(::GameLogic::Model& model) {
    // Forgotten first, so that RelayRow packs only the items that remain.
    Forget(model);
    _completeLogic->RemoveModel(model);
    RelayRow();
    _completeLogic->Routines().Start(_completeLogic->CheckFinishGame());
}

void ModelCollector::Forget(const ::GameLogic::Model& model) {
    const auto same = [&model](const Engine::Ref<::GameLogic::Model>& entry) {
        // Compares the object, not the kind, so equal items stay.
        return entry.Get() == &model;
    };
    std::erase_if(_collectedModels, same);
    std::erase_if(_queueOfModels, same);
    std::erase_if(_leaving, same);
}

// An item destroyed before its removal ran (the level was left meanwhile) is not leaving any more.
bool ModelCollector::IsSettled() const {
    return std::none_of(_leaving.begin(), _leaving.end(), [](const auto& model) { return model; });
}

std::vector<Engine::Ref<::GameLogic::Model>> ModelCollector::ReturnModelsByKey(std::string_view key) const {
    std::vector<Engine::Ref<::GameLogic::Model>> found;
    std::copy_if(_collectedModels.begin(), _collectedModels.end(), std::back_inserter(found),
                 [key](const auto& model) { return model && model->key == key; });
    return found;
}

Engine::Ref<::GameLogic::Model> ModelCollector::ReturnLastModelInQueue() const {
    // Searched from the newest entry back, skipping items that were destroyed without being
    // forgotten.
    for (auto entry = _queueOfModels.rbegin(); entry != _queueOfModels.rend(); ++entry) {
        if (*entry) {
            return *entry;
        }
    }
    return nullptr;
}

std::optional<std::string> ModelCollector::CheckEqualSelectedModels() const {
    if (_collectedModels.empty()) {
        return std::nullopt;
    }
    // In a row A B B, A counts one and B two, so B is chosen; in A B no kind has a pair and A is
    // returned.
    for (const auto& model : _collectedModels) {
        if (model && ReturnModelsByKey(model->key).size() >= 2) {
            return model->key;
        }
    }
    const auto& first = _collectedModels.front();
    return first ? std::optional<std::string>(first->key) : std::nullopt;
}

void ModelCollector::RemoveModels(std::span<const Engine::Ref<::GameLogic::Model>> models) {
    for (const auto& model : models) {
        if (model) {
            Forget(*model);
        }
    }
    // Packed once after all items are forgotten, and before the event, so listeners find the cells
    // already in order.
    RelayRow();
    RaiseNoModelInQueue();
}

// Clears only the lists: the cells keep what they show and no event is raised.
void ModelCollector::CleanAll() {
    _collectedModels.clear();
    _queueOfModels.clear();
    _leaving.clear();
}

void ModelCollector::ResetCollectedModels() {
    CleanAll();
    _holderService->CleanModelHolders();
}

} // namespace Services::CollectService

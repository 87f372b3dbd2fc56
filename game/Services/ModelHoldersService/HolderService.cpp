/*
 * Manages the row of cells that collected items go into. SetModelsHolders takes the cells from the
 * factory at the start of an attempt, and the other methods work on that list. A cell is usable
 * when it exists, is opened and is not busy, and the searches, the count and the fail check all
 * share that one test. The last cell is the extra one, opened only when the extra cell service
 * says so.
 */
#include "game/Services/ModelHoldersService/HolderService.h"

#include "game/GameLogic/Model.h"
#include "game/GameLogic/ModelHolder.h"
#include "game/UIManagement/GameWindows/FirstFailWindowType.h"

#include <algorithm>

namespace Services::ModelHoldersService {

namespace {
bool IsFree(const Engine::Ref<::GameLogic::ModelHolder>& cell) {
    // The reference is tested first, so an empty one counts as not free and is never dereferenced.
    return cell && cell->IsOpened() && !cell->IsBusy();
}
} // namespace

HolderService::HolderService(ServicePtr<Factory::IHolderFactory> factory, ServicePtr<IGameLogic> gameLogic,
                             ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
                             ServicePtr<FirebaseService::IAnalyticService> analytics,
                             ServicePtr<ExtraCellService::IExtraCellService> extraCellService)
    : _factory(factory), _gameLogic(gameLogic), _globalDatabaseService(globalDatabaseService),
      _analytics(analytics), _extraCellService(extraCellService) {}

void HolderService::Initialization() {
    // Fetched here and not in the constructor, since by now every service has been constructed.
    _userDatabaseProvider = &_globalDatabaseService->UserDatabase();
}

void HolderService::SetModelsHolders() {
    _isFailedAlready = false;
    _modelsHolders = _factory->ModelHolders();
    // Runs before the loop, which asks the same service whether the extra cell is open.
    _extraCellService->CheckForOpenExtraCell();
    for (std::size_t i = 0; i < _modelsHolders.size(); ++i) {
        if (_modelsHolders[i]) {
            // Goes by position: in a list of 8 cells, index 7 is the extra one and indexes 0 to 6
            // are opened unconditionally.
            const bool isExtraCell = i + 1 == _modelsHolders.size();
            _modelsHolders[i]->SetIsOpened(isExtraCell ? _extraCellService->IsOpenExtraCell() : true);
        }
    }
    _analytics->LogStartLevel();
}

void HolderService::OpenExtraCell() {
    // The empty test must come first, because back() on an empty vector is undefined.
    if (!_modelsHolders.empty() && _modelsHolders.back()) {
        _modelsHolders.back()->SetIsOpened(_extraCellService->IsOpenExtraCell());
    }
}

Engine::Ref<::GameLogic::ModelHolder> HolderService::ReturnFirstFreeModelHolder() const {
    const auto found = std::find_if(_modelsHolders.begin(), _modelsHolders.end(), IsFree);
    // Gives the first free cell in list order, or an empty reference when there is none, which
    // CheckFreePlace turns into false.
    return found == _modelsHolders.end() ? nullptr : *found;
}

bool HolderService::CheckFreePlace() const {
    return static_cast<bool>(ReturnFirstFreeModelHolder());
}

int HolderService::CountOfFreeHolders() const {
    return static_cast<int>(std::count_if(_modelsHolders.begin(), _modelsHolders.end(), IsFree));
}

void HolderService::CleanModelHolders() {
    for (const auto& cell : _modelsHolders) {
        if (cell) {
            cell->Clean();
        }
    }
}

std::vector<Engine::Ref<::GameLogic::Model>> HolderService::ReturnLastModels() {
    std::vector<Engine::Ref<::GameLogic::Model>> returned;
    // Walks from the end of the row, so the result starts with the item in the last busy cell.
    // Free and missing cells are skipped without counting towards the limit, and fewer items come
    // back when the row holds fewer.
    for (auto cell = _modelsHolders.rbegin(); cell != _modelsHolders.rend(); ++cell) {
        if (static_cast<int>(returned.size()) == ReturnedModelsCount) {
            break;
        }
        if (!*cell || !(*cell)->IsBusy()) {
            continue;
        }
        // Taken into a local before ReturnModel, so the item is still at hand whatever that call
        // does to the cell.
        const Engine::Ref<::GameLogic::Model> model = (*cell)->CurrentModel();
        model->ReturnModel();
        returned.push_back(model);
    }
    return returned;
}

void HolderService::CheckFailGame() {
    if (CheckFreePlace()) {
        return;
    }
    if (_isFailedAlready) {
        _gameLogic->CreateSecondFailWindow();
    } else {
        // Set before the window opens, so the next full row in this attempt leads to the second
        // window; SetModelsHolders clears it.
        _isFailedAlready = true;
        _gameLogic->CreateFirstFailWindow(UIManagement::GameWindows::FirstFailWindowType::CellFail);
    }
}

} // namespace Services::ModelHoldersService

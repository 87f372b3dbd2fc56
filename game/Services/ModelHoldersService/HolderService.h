/*
 * Keeps the cells of the current attempt in one list and answers which are open and free.
 * SetModelsHolders fills that list, so it has to run at the start of an attempt, before the
 * queries mean anything. OpenExtraCell then adjusts the row, ReturnLastModels and
 * CleanModelHolders take items out of it, and CheckFailGame weighs the free cells together with a
 * flag that lasts for the attempt.
 */
#pragma once

#include "game/Factory/IHolderFactory.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/ExtraCellService/IExtraCellService.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/ModelHoldersService/IHolder.h"
#include "game/Services/ServicePtr.h"

namespace Services::DataManagementService {
class IUserDatabaseProvider;
}

namespace Services::ModelHoldersService {

// The row of the current attempt: seven open cells, and the eighth while the extra cell is active.
class HolderService final : public IHolder {
public:
    HolderService(ServicePtr<Factory::IHolderFactory> factory, ServicePtr<IGameLogic> gameLogic,
                  ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
                  ServicePtr<FirebaseService::IAnalyticService> analytics,
                  ServicePtr<ExtraCellService::IExtraCellService> extraCellService);

    void Initialization() override;

    void SetModelsHolders() override;
    // Hands out the member itself, not a copy, so a held reference shows the new cells once the
    // row is set again.
    [[nodiscard]] const std::vector<Engine::Ref<::GameLogic::ModelHolder>>& ModelsHolders() const override {
        return _modelsHolders;
    }
    void OpenExtraCell() override;
    [[nodiscard]] Engine::Ref<::GameLogic::ModelHolder> ReturnFirstFreeModelHolder() const override;
    [[nodiscard]] bool CheckFreePlace() const override;
    [[nodiscard]] int CountOfFreeHolders() const override;
    void CleanModelHolders() override;
    std::vector<Engine::Ref<::GameLogic::Model>> ReturnLastModels() override;
    void CheckFailGame() override;

private:
    static constexpr int ReturnedModelsCount = 3;

    ServicePtr<Factory::IHolderFactory> _factory;
    ServicePtr<IGameLogic> _gameLogic;
    ServicePtr<DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    ServicePtr<FirebaseService::IAnalyticService> _analytics;
    ServicePtr<ExtraCellService::IExtraCellService> _extraCellService;
    // A plain pointer that owns nothing; it is null until assigned.
    DataManagementService::IUserDatabaseProvider* _userDatabaseProvider = nullptr;
    std::vector<Engine::Ref<::GameLogic::ModelHolder>> _modelsHolders;
    // Tells the first full row of an attempt from later ones, which decides the fail window.
    bool _isFailedAlready = false;
};

} // namespace Services::ModelHoldersService

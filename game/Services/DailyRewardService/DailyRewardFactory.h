/*
 * Hands each step view its day record from the user database by position, and later asks the views
 * to show their state again; it holds only a reference to the ladder, which must outlive it.
 */
#pragma once

#include "game/Services/DailyRewardService/IDailyRewardFactory.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"

namespace Services::DailyRewardService {

class DailyRewardFactory final : public IDailyRewardFactory {
public:
    explicit DailyRewardFactory(DataManagementService::IDailyRewardProvider& userDatabase);

    void ConstructEntities(std::span<const Engine::Ref<IDailyRewardEntity>> entities) override;
    void UpdateStateEntities(std::span<const Engine::Ref<IDailyRewardEntity>> entities) override;

private:
    DataManagementService::IDailyRewardProvider& _userDatabase;
};

} // namespace Services::DailyRewardService

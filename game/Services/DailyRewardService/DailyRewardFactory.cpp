#include "game/Services/DailyRewardService/DailyRewardFactory.h"

namespace Services::DailyRewardService {

DailyRewardFactory::DailyRewardFactory(DataManagementService::IDailyRewardProvider& userDatabase)
    : _userDatabase(userDatabase) {}

// The window has one view per day; a view without its day is an error of the window's content.
void DailyRewardFactory::ConstructEntities(std::span<const Engine::Ref<IDailyRewardEntity>> entities) {
    auto& days = _userDatabase.DailyRewardDates();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (entities[i]) {
            entities[i]->Construct(days.at(i));
        }
    }
}

void DailyRewardFactory::UpdateStateEntities(std::span<const Engine::Ref<IDailyRewardEntity>> entities) {
    for (const auto& entity : entities) {
        if (entity) {
            entity->SetState();
        }
    }
}

} // namespace Services::DailyRewardService

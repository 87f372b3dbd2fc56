#pragma once

#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <string_view>
#include <vector>

namespace Services::AchievementsService {
class IAchievementsService;
}
namespace UILogic {
class AchievementEntity;
}

namespace UIManagement::GameWindows {

// The list of the achievements, one row per saved record, claimable ones first; a row's claim pays its
// coins and the rows are sorted again.
class AchievementWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.AchievementWindow";
    // What IncreaseCollectItems adds to each of its counters.
    static constexpr int CollectItemsStep = 50;

    std::vector<Engine::Ref<UILogic::AchievementEntity>> achievementEntities;

    // A tester's shortcut, bound to no control by default: moves four of the counters on.
    void IncreaseCollectItems();

protected:
    void OnConstruct() override;

private:
    Services::ServicePtr<Services::AchievementsService::IAchievementsService> _achievementService;
};

} // namespace UIManagement::GameWindows

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Services/DailyRewardService/IDailyRewardEntity.h"
#include "game/UIManagement/GameWindows/DailyReward/DailyBgs.h"
#include "game/UIManagement/GameWindows/DailyReward/DailyRewardStateMachine.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace UIManagement::GameWindows::DailyReward {

// One step of the daily reward ladder in the window: its day, its rewards and a background for each state
// of its day, driven by its state machine.
class DailyRewardEntity final : public Engine::Component,
                                public Services::DailyRewardService::IDailyRewardEntity {
public:
    using EnumState = Services::DataManagementService::DailyRewardEnumState;

    static constexpr std::string_view DayKey = "dailyRewardWindowDay";

    Engine::Ref<Engine::Text> dayText;
    Services::DataManagementService::DailyRewardData* Data = nullptr;
    std::vector<DailyBgs> backgrounds;
    std::unique_ptr<DailyRewardStateMachine> stateMachine;
    // Shown on a day claimed just now in the open window, and on one claimed earlier.
    Engine::Ref<Engine::GameObject> checkMark;
    Engine::Ref<Engine::GameObject> checkMarkImage;
    Engine::Ref<Engine::GameObject> rewardsView;

    [[nodiscard]] std::weak_ptr<const Engine::LifeToken> Life() const override { return Trackable::Life(); }
    // The day's data outlives the window: it is part of the saved progress.
    void Construct(Services::DataManagementService::DailyRewardData& data) override;
    void SetState() override;

    // The state shown now; none before the view is first bound.
    [[nodiscard]] std::optional<EnumState> ShownState() const { return _shownState; }
    // Shows the first background made for the state and hides the others.
    void ShowState(EnumState state);

    // "01" for day 1: two digits at least.
    [[nodiscard]] static std::string DayNumber(int dayID);

private:
    std::optional<EnumState> _shownState;
};

} // namespace UIManagement::GameWindows::DailyReward

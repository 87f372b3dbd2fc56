#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/IService.h"

#include <string>
#include <string_view>
#include <vector>

namespace GameLogic {
class Model;
}
namespace UIManagement::GameWindows {
enum class FirstFailWindowType : int;
}

namespace Services {

// Runs one level at a time: starts an attempt, keeps the items still on the board and the level timer,
// decides the stars, recognises the end of the level and opens the result windows, and keeps the
// stars-for-bonus ladder. Lives for the whole run and is re-armed for every attempt by CreateModels.
// Its Routines() are the current attempt's: CreateModels runs there, and whoever ends the attempt (leaving
// the level, a restart, the next level) stops them first.
class IGameLogic : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.IGameLogic";

    // Starts an attempt at the level (its number as text): spawns the items, then offers the windows of a
    // level start one after another. isReload marks a restart of the same level.
    virtual Engine::Task<> CreateModels(std::string level, bool isReload) = 0;
    // Destroys every item of the level and forgets them.
    virtual void ClearModels() = 0;
    // Takes a matched item off the board.
    virtual void RemoveModel(::GameLogic::Model& model) = 0;
    // When no item is left: offers the windows due at the end of a level, opens the win window and records
    // the result. Nothing while items remain.
    virtual Engine::Task<> CheckFinishGame() = 0;

    // Sets the time left to the level's full time.
    virtual void SetTimer() = 0;
    // Adds seconds to the time left (never above the full time) and raises OnTimerIncrease.
    virtual void IncreaseTimer(float value) = 0;
    // Raised whenever time is added.
    [[nodiscard]] virtual Engine::Event<>& OnTimerIncrease() = 0;

    // The level's full time in seconds.
    [[nodiscard]] virtual float MaxTimer() const = 0;
    // Seconds left; counted down by the HUD.
    [[nodiscard]] virtual float CurTimer() const = 0;
    virtual void SetCurTimer(float value) = 0;
    // Stars (1 to 3) of the level just completed.
    [[nodiscard]] virtual int LevelStars() const = 0;
    // Progress on the stars-for-bonus ladder.
    [[nodiscard]] virtual int TotalStarsCount() const = 0;
    // Stars that one step of the ladder needs.
    [[nodiscard]] virtual int StarsForBonus() const = 0;
    // Whether the last completion left the level's stored stars unimproved.
    [[nodiscard]] virtual bool IsLevelReplay() const = 0;
    virtual void SetIsLevelReplay(bool value) = 0;

    // The fail window for the time running out: the first one of the attempt offers a continue, any later one
    // only a restart.
    virtual void CreateFailWindow(UIManagement::GameWindows::FirstFailWindowType type) = 0;
    // Opens the fail window that offers a continue, for the given reason.
    virtual void CreateFirstFailWindow(UIManagement::GameWindows::FirstFailWindowType type) = 0;
    // Opens the fail window that offers only a restart.
    virtual void CreateSecondFailWindow() = 0;
    // Works out the stars and the ladder for the completed level and opens the win window.
    virtual void CreateCompleteLevelWindow() = 0;

    // Stores the ladder's progress and tells whether a step is full.
    virtual bool BonusIsReady() = 0;
    // Takes one step's stars off the ladder after its bonus was given, and stores the rest.
    virtual void GetBonusAndDecreaseStars() = 0;
    // How full the current ladder step is (0 to 1).
    [[nodiscard]] virtual float CurrentFillAmountValue() const = 0;
    // How full it was before the stars of the level just completed; the win window animates from there.
    [[nodiscard]] virtual float PreviousFillAmountValue() const = 0;

    // Up to count items of that kind that lie free on the field, in board order.
    [[nodiscard]] virtual std::vector<Engine::Ref<::GameLogic::Model>>
    FindEqualModelByKey(std::string_view key, int count) const = 0;
    // The first three items of the kind of the first remaining item, wherever they are. Only while items
    // remain.
    [[nodiscard]] virtual std::vector<Engine::Ref<::GameLogic::Model>> ReturnThreeModel() const = 0;
    // Moves every item free on the field to a new random point above it; items in cells stay.
    virtual void SetRandomPosition() = 0;
};

} // namespace Services

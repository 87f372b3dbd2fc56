#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/IService.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameLogic {
class Model;
}

namespace Services::CollectService {

// Holds what the row of cells contains, keeps equal items side by side and removes a triple as a match.
class ICollector : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.CollectService.ICollector";

    // Collects a tapped item: puts it into the first free cell, moves it next to its equals, checks for a
    // match.
    virtual void Add(::GameLogic::Model& model) = 0;
    // The collected items in row order; entry j sits in cell j.
    [[nodiscard]] virtual const std::vector<Engine::Ref<::GameLogic::Model>>& CollectedModels() const = 0;
    // The collected items of that kind, in row order.
    [[nodiscard]] virtual std::vector<Engine::Ref<::GameLogic::Model>>
    ReturnModelsByKey(std::string_view key) const = 0;
    // The item that entered the row last and still exists; nothing when there is none.
    [[nodiscard]] virtual Engine::Ref<::GameLogic::Model> ReturnLastModelInQueue() const = 0;
    // Whether any item is in the row.
    [[nodiscard]] virtual bool HaveModelInQueue() const = 0;
    // No triple is waiting out its removal: the row holds only items that stay until a tap or a booster
    // moves them.
    [[nodiscard]] virtual bool IsSettled() const = 0;
    // The kind the auto-collect booster should complete: the first kind in the row with at least two items,
    // else the kind of the first item; nothing when the row is empty.
    [[nodiscard]] virtual std::optional<std::string> CheckEqualSelectedModels() const = 0;
    // Forgets items that the caller has already put back on the field, and closes up the row.
    virtual void RemoveModels(std::span<const Engine::Ref<::GameLogic::Model>> models) = 0;
    // Forgets every collected item.
    virtual void CleanAll() = 0;
    // Forgets every collected item and empties every cell; between attempts.
    virtual void ResetCollectedModels() = 0;
    // Raised after every change of the row with whether any item is left in it.
    [[nodiscard]] virtual Engine::Event<bool>& NoModelInQueue() = 0;
};

} // namespace Services::CollectService

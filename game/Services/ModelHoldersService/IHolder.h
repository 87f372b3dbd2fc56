#pragma once

#include "engine/core/Ref.h"
#include "game/Services/IService.h"

#include <string_view>
#include <vector>

namespace GameLogic {
class Model;
class ModelHolder;
} // namespace GameLogic

namespace Services::ModelHoldersService {

// The row of holder cells of the current level: which cells are open and free, and the full-row fail rule.
class IHolder : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.ModelHoldersService.IHolder";

    // At the start of every attempt: takes the current scene's cells, opens all but the extra cell, which is
    // open only while the extra cell is active, and clears the full-row flag.
    virtual void SetModelsHolders() = 0;
    // The cells of the current attempt, left to right.
    [[nodiscard]] virtual const std::vector<Engine::Ref<::GameLogic::ModelHolder>>& ModelsHolders() const = 0;
    // Opens or closes the extra cell of the current row as the extra cell service now says.
    virtual void OpenExtraCell() = 0;
    // The leftmost cell that is open and free; nothing when there is none.
    [[nodiscard]] virtual Engine::Ref<::GameLogic::ModelHolder> ReturnFirstFreeModelHolder() const = 0;
    // Whether an open cell is free.
    [[nodiscard]] virtual bool CheckFreePlace() const = 0;
    // How many open cells are free.
    [[nodiscard]] virtual int CountOfFreeHolders() const = 0;
    // Empties every cell (the items themselves are left alone).
    virtual void CleanModelHolders() = 0;
    // Puts the items of the last three busy cells back on the field and returns them, rightmost first.
    virtual std::vector<Engine::Ref<::GameLogic::Model>> ReturnLastModels() = 0;
    // When no open cell is free: opens the first fail window the first time in the attempt, else the second.
    virtual void CheckFailGame() = 0;
};

} // namespace Services::ModelHoldersService

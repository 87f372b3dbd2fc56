#pragma once

#include "game/Services/DataManagementService/ProgressTypes.h"

#include <string>

namespace UIManagement::GameWindows {
enum class FirstFailWindowType : int;
}

namespace Services::DataManagementService {

// The facts of the level being played that the analytics report; kept in memory only.
class GameplayData {
public:
    // Counts a booster used in this level; any other value is an out-of-range error naming "type".
    static void SetBoosterUsage(BoosterType type);
    // Records the continue offered: more time for a time-out, places for a full row.
    static void SetGameplayContinue(UIManagement::GameWindows::FirstFailWindowType type);
    // "undo_hint_shuffle": the boosters used in this level.
    static std::string GetBoosterUsageOnLevel();
    // A new level: no continue, the base cell, no boosters used. The stars stay.
    static void Reset();

    static int Stars() { return _stars; }
    static void SetStars(int stars) { _stars = stars; }
    static Services::DataManagementService::CellType GetCellType() { return _cellType; }
    static void SetCellType(Services::DataManagementService::CellType type) { _cellType = type; }
    static ContinueType GetContinueType() { return _continueType; }

private:
    static inline int _undoUsage = 0;
    static inline int _hintUsage = 0;
    static inline int _shuffleUsage = 0;
    static inline int _stars = 0;
    static inline ContinueType _continueType = ContinueType::none;
    static inline Services::DataManagementService::CellType _cellType = CellType::base_cell;
};

} // namespace Services::DataManagementService

/*
 * Keeps the tallies of the level in play in static members, so callers share one set and need no
 * object. UserDatabaseProvider::DecreaseBooster adds the uses; read the results before Reset,
 * which zeroes them for the next level.
 */
#include "game/Services/DataManagementService/GameplayData.h"

#include <stdexcept>

namespace Services::DataManagementService {

void GameplayData::SetBoosterUsage(BoosterType type) {
    switch (type) {
    case BoosterType::Undo:
        ++_undoUsage;
        return;
    case BoosterType::Hint:
        ++_hintUsage;
        return;
    case BoosterType::Shuffle:
        ++_shuffleUsage;
        return;
    }
    throw std::out_of_range("type");
}

// The enum is only forward-declared here, so its members cannot be named and the cases are
// numbers.
void GameplayData::SetGameplayContinue(UIManagement::GameWindows::FirstFailWindowType type) {
    // The first-fail reasons: 0 a time-out, 1 a full row.
    switch (static_cast<int>(type)) {
    case 0:
        _continueType = ContinueType::time;
        return;
    case 1:
        _continueType = ContinueType::place;
        return;
    default:
        throw std::out_of_range("type");
    }
}

std::string GameplayData::GetBoosterUsageOnLevel() {
    // One undo and two shuffles give "1_0_2".
    return std::to_string(_undoUsage) + "_" + std::to_string(_hintUsage) + "_" +
           std::to_string(_shuffleUsage);
}

void GameplayData::Reset() {
    _continueType = ContinueType::none;
    _cellType = CellType::base_cell;
    _undoUsage = 0;
    _hintUsage = 0;
    _shuffleUsage = 0;
}

} // namespace Services::DataManagementService

#pragma once

namespace Services::DataManagementService {

// The player's saved progress as the rest of the game reads and changes it.
// (The progress data itself comes with the save file; this is the part the scene states use.)
class IUserDatabaseProvider {
public:
    virtual ~IUserDatabaseProvider() = default;

    // The level the player plays next.
    [[nodiscard]] virtual int CurrentLevel() const = 0;
    // Stores the level, kept within the levels of the level map.
    virtual void SetCurrentLevel(int level) = 0;
};

} // namespace Services::DataManagementService

#include "engine/platform/IPlatform.h"

#include <cstdlib>

namespace Engine {

std::filesystem::path IPlatform::DefaultPersistentDataPath() const {
    // The per-user data folder of desktop Linux, as the windowed platform also chooses it.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return std::filesystem::path(dataHome) / "Korvane";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "Korvane";
    }
    return std::filesystem::current_path() / "Korvane";
}

} // namespace Engine

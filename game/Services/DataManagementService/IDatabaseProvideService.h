#pragma once

#include "game/Services/IService.h"

#include <string_view>

namespace Services::DataManagementService {

// Saves the player's progress when the application quits or loses focus. Its whole work is set up by
// Initialization; it offers nothing else.
class IDatabaseProvideService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.DataManagementService.IDatabaseProvideService";
};

} // namespace Services::DataManagementService

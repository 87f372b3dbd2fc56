#pragma once

#include "game/Services/BoosterService/IBooster.h"

#include <string_view>

namespace Services::BoosterService {

// Completes a triple in the row from the field (stored as the hint).
class IAutoCollectBooster : public virtual IBooster {
public:
    static constexpr std::string_view FullName = "Services.BoosterService.IAutoCollectBooster";
};

} // namespace Services::BoosterService

#pragma once

#include "game/Services/BoosterService/IBooster.h"

#include <string_view>

namespace Services::BoosterService {

// Throws every item on the field to a new place; the row stays.
class IShuffleBooster : public virtual IBooster {
public:
    static constexpr std::string_view FullName = "Services.BoosterService.IShuffleBooster";
};

} // namespace Services::BoosterService

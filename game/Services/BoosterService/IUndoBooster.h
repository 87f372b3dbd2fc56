#pragma once

#include "game/Services/BoosterService/IBooster.h"

#include <string_view>

namespace Services::BoosterService {

// The last item taken goes back onto the field.
class IUndoBooster : public virtual IBooster {
public:
    static constexpr std::string_view FullName = "Services.BoosterService.IUndoBooster";
};

} // namespace Services::BoosterService

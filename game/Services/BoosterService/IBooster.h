#pragma once

#include "engine/core/Event.h"
#include "game/Services/IService.h"

namespace Services::BoosterService {

// A booster of the level, spent from the player's stored stock. With none left, using it opens the shop
// instead.
class IBooster : public virtual IService {
public:
    // The stored stock of this booster.
    [[nodiscard]] virtual int Count() const = 0;
    // Acts on the board and spends one; with none left, opens the shop on its boosters tab.
    virtual void UseBooster() = 0;
    // Raised after a use has spent one.
    [[nodiscard]] virtual Engine::Event<>& OnCountChanged() = 0;
    // Whether one is left.
    [[nodiscard]] virtual bool CheckCount() const = 0;
};

} // namespace Services::BoosterService

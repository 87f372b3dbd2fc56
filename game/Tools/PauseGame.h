#pragma once

#include "engine/core/Component.h"

namespace Tools {

// Stops the game's clock for as long as its object is shown: a window carrying it freezes the level behind
// it.
class PauseGame final : public Engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tools

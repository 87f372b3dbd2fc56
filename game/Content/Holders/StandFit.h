#pragma once

#include "engine/core/Component.h"

namespace Content {

// Sizes a new-items stand to the place it stands in: the window lays its places out in canvas units, which
// the screen's shape turns into more or fewer world units, while the stand is a mesh of the world.
class StandFit final : public Engine::Component {
public:
    // The stand's width in its own units, and the share of its place's width it takes.
    float width = 1.0F;
    float fill = 0.85F;

protected:
    void Start() override;
};

} // namespace Content

#pragma once

#include "app/demos/DemoCard.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Demos {

// Moves its object to where the player clicks or taps on the floor: a ray from the main camera through the
// pointer meets the plane y = 0. Clicks on the card, or beyond the floor, are not the floor's. Each move is
// logged as "marker X Z" so that runs can be compared.
class ClickMarker final : public Engine::Component {
public:
    Engine::Rect floorArea{-3.0F, -3.0F, 6.0F, 9.5F}; // x and z of the floor the marker may stand on
    float heightAboveFloor = 0.0F;                    // where the object's origin goes
    Engine::Ref<DemoCard> card;

protected:
    void Update() override;
};

} // namespace Demos

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Content {

// The row of cell anchors of the HUD. The cells are world objects built at the anchors' places in front of
// the camera, moved by the holder factory's offset, so the row is laid out from the camera's view rather than
// the canvas alone: the cells then stand at the same height above the booster band and the same distance
// apart on a tall phone and on a tablet. Its children are the anchors, spread evenly across it.
class CellRow final : public Engine::Component {
public:
    float centre = 318.0F;      // canvas units above the screen's bottom where the cells' centres appear
    float cellSpacing = 0.285F; // world units from one cell's centre to the next
    float sideMargin = 40.0F;   // canvas units the row keeps from the screen's sides
    // A child of the last anchor that is laid over the place where the last cell appears (below its anchor,
    // by the holder factory's offset), for what the HUD shows on that cell.
    Engine::Ref<Engine::RectTransform> lastCellPlace;

protected:
    // Before the holder factory reads the anchors, which it does right after the HUD is made.
    void Awake() override;
};

} // namespace Content

#pragma once

#include "engine/core/Component.h"

namespace Content {

// The row of cell anchors of the HUD. The cells are world objects built at the anchors' places in front of
// the camera, moved by the holder factory's offset, so the row is laid out from the camera's view rather than
// the canvas alone: the cells then stand at the same share of the screen's height from its bottom and the
// same distance apart on a tall phone and on a tablet. Its children are the anchors, spread evenly across it.
class CellRow final : public Engine::Component {
public:
    float bandCentre =
        0.136F; // share of the screen's height, from the bottom, where the cells' centres appear
    float cellSpacing = 0.285F; // world units from one cell's centre to the next
    float sideMargin = 40.0F;   // canvas units the row keeps from the screen's sides

protected:
    // Before the holder factory reads the anchors, which it does right after the HUD is made.
    void Awake() override;
};

} // namespace Content

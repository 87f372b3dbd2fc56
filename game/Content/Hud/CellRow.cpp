/*
 * Lays out the row by going from screen to world and back: it finds the world point where the
 * middle cell should appear, takes off the factory's offset to get the anchor's point, and
 * projects that to the screen. Pixels are divided by the canvas scale to give canvas units.
 */
#include "game/Content/Hud/CellRow.h"

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Factory/HolderFactory.h"

#include <algorithm>

namespace Content {

// Without a canvas or a main camera the row keeps the layout it had.
void CellRow::Awake() {
    auto* row = dynamic_cast<Engine::RectTransform*>(&GetTransform());
    const Engine::Canvas* canvas = row ? row->GetCanvas() : nullptr;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!canvas || !camera) {
        return;
    }
    const float scale = canvas->ScaleFactor();
    const auto width = static_cast<float>(Engine::Screen::Width());
    // Where the middle cell should appear, and so where its anchor must be.
    const Engine::Vector3 cell =
        camera->ScreenToWorldPoint({width * 0.5F, centre * scale, canvas->planeDistance});
    const Engine::Vector3 anchor = camera->WorldToScreenPoint(cell - Factory::HolderFactory::Offset);
    // The middle cell projects to half the screen's width, so what remains is one cell step in
    // pixels.
    const float pixelsPerCell =
        camera->WorldToScreenPoint(cell + Engine::Vector3(cellSpacing, 0.0F, 0.0F)).x - width * 0.5F;
    const float cellWidth = pixelsPerCell / scale;
    // On a narrow screen the margins win and the anchors move closer together than the cells' own
    // spacing.
    const float rowWidth = std::min(cellWidth * static_cast<float>(Factory::HolderFactory::MAXHolderCount),
                                    width / scale - 2.0F * sideMargin);

    row->SetAnchorMin({0.5F, 0.0F});
    row->SetAnchorMax({0.5F, 0.0F});
    row->SetPivot({0.5F, 0.5F});
    row->SetAnchoredPosition({(anchor.x - width * 0.5F) / scale, anchor.y / scale});
    row->SetSizeDelta({rowWidth, cellWidth});
    const std::size_t count = row->ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        if (auto* child = dynamic_cast<Engine::RectTransform*>(&row->GetChild(i))) {
            // Centres each child in its equal share: with eight children the first lands at 0.0625
            // and the last at 0.9375.
            const float along = (static_cast<float>(i) + 0.5F) / static_cast<float>(count);
            child->SetAnchorMin({along, 0.5F});
            child->SetAnchorMax({along, 0.5F});
            child->SetAnchoredPosition({0.0F, 0.0F});
            child->SetSizeDelta({rowWidth / static_cast<float>(count), cellWidth});
        }
    }
    if (lastCellPlace) {
        const Engine::Vector3 shown = camera->WorldToScreenPoint(cell);
        lastCellPlace->SetAnchorMin({0.5F, 0.5F});
        lastCellPlace->SetAnchorMax({0.5F, 0.5F});
        lastCellPlace->SetPivot({0.5F, 0.5F});
        // Negative when the cell appears below its anchor.
        lastCellPlace->SetAnchoredPosition({0.0F, (shown.y - anchor.y) / scale});
        lastCellPlace->SetSizeDelta({cellWidth, cellWidth});
    }
}

} // namespace Content

/*
 * Gathers the active child places, and when their number differs from the last laying, spreads
 * them in rows of up to PerRow around the centre. Start does this once and LateUpdate checks again
 * each frame, so places switched on or off later are picked up.
 */
#include "game/Content/Windows/StandPlaces.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Content::Windows {

void StandPlaces::Lay() {
    std::vector<Engine::RectTransform*> active;
    Engine::Transform& transform = GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        auto* place = Engine::RectTransform::Of(transform.GetChild(i));
        if (place && place->GetGameObject().ActiveSelf()) {
            active.push_back(place);
        }
    }
    // The starting value of _laidActive matches no real count, so the first call goes through.
    if (active.size() == _laidActive) {
        return;
    }
    _laidActive = active.size();
    const std::size_t rows = (active.size() + PerRow - 1) / PerRow;
    for (std::size_t i = 0; i < active.size(); ++i) {
        const std::size_t row = i / PerRow;
        // The last row may be short, and it is centred by its own length. Five places give two
        // rows: x of -280, 0 and 280 at y 150, then x of -140 and 140 at y -150.
        const std::size_t inRow = std::min(PerRow, active.size() - row * PerRow);
        const float x = (static_cast<float>(i % PerRow) - 0.5F * static_cast<float>(inRow - 1)) * placeWidth;
        const float y = (0.5F * static_cast<float>(rows - 1) - static_cast<float>(row)) * placeHeight;
        Engine::RectTransform& place = *active[i];
        place.SetAnchorMin({0.5F, 0.5F});
        place.SetAnchorMax({0.5F, 0.5F});
        place.SetPivot({0.5F, 0.5F});
        place.SetSizeDelta({placeWidth, placeHeight});
        place.SetAnchoredPosition({x, y});
    }
}

} // namespace Content::Windows

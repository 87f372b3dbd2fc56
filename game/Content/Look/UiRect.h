#pragma once

#include "engine/core/Math.h"

#include <string>

namespace Engine {
class RectTransform;
}

namespace Content::Look {

// Making UI objects and placing their rects in the parent's rect, in canvas units.
class UiRect {
public:
    // A new object with a rect transform, the last child of parent (drawn above its siblings).
    static Engine::RectTransform& Create(Engine::RectTransform& parent, std::string name);

    // Pinned to a point of the parent (the same fraction of both rects: (1, 1) is the top-right corner),
    // moved by offset from there, of a fixed size.
    static void Pin(Engine::RectTransform& rect, Engine::Vector2 point, Engine::Vector2 offset,
                    Engine::Vector2 size);
    // A band across the parent's width less sideMargin on each side, top units below its top edge.
    static void TopBand(Engine::RectTransform& rect, float top, float height, float sideMargin);
    // The parent's rect less a margin on each side (a negative margin reaches beyond it).
    static void Fill(Engine::RectTransform& rect, float left, float bottom, float right, float top);
    static void Fill(Engine::RectTransform& rect, float margin = 0.0F) {
        Fill(rect, margin, margin, margin, margin);
    }
};

} // namespace Content::Look

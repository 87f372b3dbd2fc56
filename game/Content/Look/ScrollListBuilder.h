#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Content::Look {

// A built scroll list: the viewport to place, the scroll rect, and the content that rows are added to.
struct ScrollListParts {
    Engine::Ref<Engine::RectTransform> viewport;
    Engine::Ref<Engine::ScrollRect> scroll;
    Engine::Ref<Engine::RectTransform> content;
};

// A vertical list that is dragged or flicked inside a clipping viewport. Rows are stacked from the top, a
// small gap apart, and the content grows to hold them. Built filling the parent; callers place the viewport.
class ScrollListBuilder {
public:
    static ScrollListParts Create(Engine::RectTransform& parent);
    // A new row of the given height below the last one, as wide as the list.
    static Engine::RectTransform& AddRow(const ScrollListParts& list, float height);
};

} // namespace Content::Look

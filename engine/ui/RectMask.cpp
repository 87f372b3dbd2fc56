#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

Rect RectMask::ClipFor(const GameObject& object) {
    bool any = false;
    Vector2 low(0.0F);
    Vector2 high(0.0F);
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const auto* mask = t->GetGameObject().GetComponent<RectMask>();
        const auto* rect = RectTransform::Of(t);
        if (!mask || !rect || !mask->IsActiveAndEnabled()) {
            continue;
        }
        const Rect r = rect->ScreenRect();
        const Vector2 maskLow(r.x, r.y);
        const Vector2 maskHigh(r.x + r.width, r.y + r.height);
        low = any ? glm::max(low, maskLow) : maskLow;
        high = any ? glm::min(high, maskHigh) : maskHigh;
        any = true;
    }
    if (!any) {
        return {};
    }
    // A mask that clips everything away still has to clip: keep a tiny rect rather than an empty one.
    high = glm::max(high, low + Vector2(1e-3F));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

} // namespace Engine

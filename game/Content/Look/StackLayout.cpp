/*
 * Lays out the active children of a content rect on every LateUpdate, or at once when Refresh is
 * called. Rects are written only where they differ from the wanted place, so a settled list costs
 * only comparisons.
 */
#include "game/Content/Look/StackLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Content::Look {

void StackLayout::Refresh() {
    if (!content) {
        return;
    }
    float top = 0.0F;
    bool first = true;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        auto* row = dynamic_cast<Engine::RectTransform*>(&content->GetChild(i));
        // Inactive rows take neither room nor a gap.
        if (!row || !row->GetGameObject().ActiveSelf()) {
            continue;
        }
        top += first ? 0.0F : gap;
        first = false;
        const float height = row->SizeDelta().y;
        // The position is that of the row's middle, as the pivot is central. Rows of 100 and 60
        // with a gap of 10 stand at -50 and -140, and the content becomes 170 high.
        const Engine::Vector2 at{0.0F, -top - 0.5F * height};
        if (row->AnchorMin() != Engine::Vector2{0.0F, 1.0F} ||
            row->AnchorMax() != Engine::Vector2{1.0F, 1.0F} || row->AnchoredPosition() != at) {
            row->SetAnchorMin({0.0F, 1.0F});
            row->SetAnchorMax({1.0F, 1.0F});
            row->SetPivot({0.5F, 0.5F});
            row->SetSizeDelta({0.0F, height});
            row->SetAnchoredPosition(at);
        }
        top += height;
    }
    if (content->SizeDelta().y != top) {
        content->SetSizeDelta({content->SizeDelta().x, top});
    }
}

} // namespace Content::Look

/*
 * Writes the number and then sizes the pill around it; the text must be set first, because its
 * preferred width depends on it.
 */
#include "game/Content/Look/CountBadge.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LookMetrics.h"

#include <algorithm>
#include <string>

namespace Content::Look {

void CountBadge::SetCount(int count) {
    _count = count;
    if (!text || !rect) {
        return;
    }
    text->text = std::to_string(count);
    const float width = text->PreferredWidth() + 2.0F * LookMetrics::BadgePadding;
    // A number 80 wide gives a pill of 100 by 48; one of 28 or less gives a 48-unit circle.
    rect->SetSizeDelta({std::max(width, LookMetrics::BadgeHeight), LookMetrics::BadgeHeight});
}

} // namespace Content::Look

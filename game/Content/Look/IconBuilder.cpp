/*
 * Builds a sprite icon and, on request, hangs a count badge on its corner. The badge is a child of
 * the icon, so it follows wherever the caller places the icon's rect. Its width is left to
 * CountBadge, which sets it again with each new count.
 */
#include "game/Content/Look/IconBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/CountBadge.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/UiRect.h"

#include <string>

namespace Content::Look {

namespace Metrics = LookMetrics;

IconParts IconBuilder::Create(Engine::RectTransform& parent, std::string_view sprite) {
    Engine::RectTransform& rect = UiRect::Create(parent, std::string("Icon ").append(sprite));
    UiRect::Pin(rect, {0.5F, 0.5F}, {0.0F, 0.0F}, {Metrics::IconSize, Metrics::IconSize});
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.sprite = std::string(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return {rect, image, nullptr};
}

// The badge is made for any count, so a count of 0 shows a pill reading "0".
IconParts IconBuilder::WithCount(Engine::RectTransform& parent, std::string_view sprite, int count) {
    IconParts parts = Create(parent, sprite);
    Engine::RectTransform& badgeRect = UiRect::Create(*parts.rect, "Badge");
    // The badge's centre sits a little inside the icon's corner, overlapping it as a sticker would.
    const float inset = 0.2F * Metrics::BadgeHeight;
    badgeRect.SetAnchorMin({1.0F, 1.0F});
    badgeRect.SetAnchorMax({1.0F, 1.0F});
    // The centred pivot lets the pill widen equally to both sides. At 48 units wide, with an inset
    // of 9.6, it reaches 14.4 past the icon's edge.
    badgeRect.SetPivot({0.5F, 0.5F});
    badgeRect.SetAnchoredPosition({-inset, -inset});
    auto& pill = badgeRect.GetGameObject().AddComponent<Engine::Image>();
    pill.color = LookPalette::Badge;
    pill.cornerRadius = 0.5F * Metrics::BadgeHeight;
    pill.outlineWidth = Metrics::BadgeOutlineWidth;
    pill.outlineColor = LookPalette::BadgeOutline;
    pill.raycastTarget = false;
    const Engine::Ref<Engine::Text> number = LabelBuilder::Create(badgeRect, "", TextRole::Badge);
    // The badge role turns best fit on, but here the pill is sized to the number, so the number
    // has to keep its full size instead of shrinking to the pill.
    number->bestFit = false;

    auto& badge = badgeRect.GetGameObject().AddComponent<CountBadge>();
    badge.rect = badgeRect;
    badge.text = number;
    // SetCount needs both references above; without them it only stores the number and leaves the
    // pill unsized.
    badge.SetCount(count);
    parts.badge = badge;
    return parts;
}

} // namespace Content::Look

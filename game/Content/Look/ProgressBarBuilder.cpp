/*
 * Builds a rounded progress bar as three layers: a track image on the bar's own rect, a filled
 * image inside it and a label on top. Create hands back references to all of them, so progress is
 * changed later through the fill's fillAmount, with no component here to update it. No image takes
 * presses.
 */
#include "game/Content/Look/ProgressBarBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/UiRect.h"

namespace Content::Look {

namespace Metrics = LookMetrics;

ProgressBarParts ProgressBarBuilder::Create(Engine::RectTransform& parent, float amount, std::string label) {
    Engine::RectTransform& rect = UiRect::Create(parent, "Progress Bar");
    rect.SetAnchorMin({0.0F, 0.5F});
    rect.SetAnchorMax({1.0F, 0.5F});
    rect.SetSizeDelta({0.0F, Metrics::BarHeight});
    auto& track = rect.GetGameObject().AddComponent<Engine::Image>();
    track.color = LookPalette::Track;
    track.cornerRadius = 0.5F * Metrics::BarHeight;
    track.outlineWidth = Metrics::TrackOutlineWidth;
    track.outlineColor = LookPalette::TrackOutline;
    track.raycastTarget = false;

    // The fill sits inside the track's outline, so an empty bar still shows its frame.
    const float inset = 2.0F * Metrics::TrackOutlineWidth;
    // The fill is a child of the track's rect, so resizing the bar resizes both.
    Engine::RectTransform& fillRect = UiRect::Create(rect, "Fill");
    UiRect::Fill(fillRect, inset);
    auto& fill = fillRect.GetGameObject().AddComponent<Engine::Image>();
    fill.color = LookPalette::ProgressBottom;
    fill.gradientTop = LookPalette::ProgressTop;
    // The fill is shorter than the track by inset at top and bottom, so half its height is half
    // the bar's less one inset: a bar 40 high with an inset of 4 gives 32 and a radius of 16.
    fill.cornerRadius = 0.5F * Metrics::BarHeight - inset;
    fill.type = Engine::ImageType::Filled;
    fill.fillMethod = Engine::FillMethod::Horizontal;
    fill.fillAmount = amount;
    fill.raycastTarget = false;

    Engine::Ref<Engine::Text> text = LabelBuilder::Create(rect, std::move(label), TextRole::Badge);
    text->color = LookPalette::Ink;
    return {rect, track, fill, text};
}

} // namespace Content::Look

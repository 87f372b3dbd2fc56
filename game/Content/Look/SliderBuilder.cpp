/*
 * Builds a slider from a touch area, a track with its fill, and a knob, then wires them to two
 * components on the root. Slider holds the range and value and is given the fill; SliderKnob reads
 * the value back and moves the knob. The knob is a child of the root rather than of the track, and
 * is created after the track so that it draws above the fill.
 */
#include "game/Content/Look/SliderBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/SliderKnob.h"
#include "game/Content/Look/UiRect.h"

namespace Content::Look {

namespace Metrics = LookMetrics;

SliderParts SliderBuilder::Create(Engine::RectTransform& parent, float minValue, float maxValue,
                                  float value) {
    Engine::RectTransform& rect = UiRect::Create(parent, "Slider");
    rect.SetAnchorMin({0.0F, 0.5F});
    rect.SetAnchorMax({1.0F, 0.5F});
    rect.SetSizeDelta({0.0F, Metrics::SliderKnobSize});
    // The root's clear image is the one target for presses, as tall as the knob. Track, fill and
    // knob all turn raycasts off so that a press on them counts as one on the root.
    rect.GetGameObject().AddComponent<Engine::Image>().color = Engine::Color::Clear();

    Engine::RectTransform& trackRect = UiRect::Create(rect, "Track");
    trackRect.SetAnchorMin({0.0F, 0.5F});
    trackRect.SetAnchorMax({1.0F, 0.5F});
    trackRect.SetSizeDelta({0.0F, Metrics::SliderHeight});
    auto& track = trackRect.GetGameObject().AddComponent<Engine::Image>();
    track.color = LookPalette::Track;
    track.cornerRadius = 0.5F * Metrics::SliderHeight;
    track.outlineWidth = Metrics::TrackOutlineWidth;
    track.outlineColor = LookPalette::TrackOutline;
    track.raycastTarget = false;

    // The fill covers the whole track and has the same corner radius; how much of it shows depends
    // on the fill amount, not on its rect.
    Engine::RectTransform& fillRect = UiRect::Create(trackRect, "Fill");
    UiRect::Fill(fillRect);
    auto& fill = fillRect.GetGameObject().AddComponent<Engine::Image>();
    fill.color = LookPalette::SliderBottom;
    fill.gradientTop = LookPalette::SliderTop;
    fill.cornerRadius = 0.5F * Metrics::SliderHeight;
    fill.type = Engine::ImageType::Filled;
    fill.fillMethod = Engine::FillMethod::Horizontal;
    fill.raycastTarget = false;

    Engine::RectTransform& knobRect = UiRect::Create(rect, "Knob");
    UiRect::Pin(knobRect, {0.0F, 0.5F}, {0.0F, 0.0F}, {Metrics::SliderKnobSize, Metrics::SliderKnobSize});
    // Pin has put the pivot on the knob's left edge, to match its anchor. It must be in the middle
    // for the knob's centre to mark the value; at either end of the range half the knob therefore
    // reaches beyond the track.
    knobRect.SetPivot({0.5F, 0.5F});
    auto& knob = knobRect.GetGameObject().AddComponent<Engine::Image>();
    knob.color = LookPalette::Knob;
    knob.cornerRadius = 0.5F * Metrics::SliderKnobSize;
    knob.outlineWidth = Metrics::TrackOutlineWidth;
    knob.outlineColor = LookPalette::KnobOutline;
    knob.shadowSoftness = 8.0F;
    knob.shadowOffset = {0.0F, -3.0F};
    knob.shadowColor = Engine::Color::FromHex(0x000000, 0.25F);
    knob.raycastTarget = false;

    auto& slider = rect.GetGameObject().AddComponent<Engine::Slider>();
    slider.fill = &fill;
    // The range is set before the value, so that the value is taken against these limits and not
    // the slider's defaults.
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.SetValue(value, false);
    auto& follower = rect.GetGameObject().AddComponent<SliderKnob>();
    follower.slider = slider;
    follower.knob = knobRect;
    // Places the knob at once, without waiting for the first LateUpdate.
    follower.Refresh();
    return {rect, slider, fill, knob};
}

} // namespace Content::Look

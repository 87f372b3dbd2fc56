/*
 * Builds a settings row whose switch is two complete pictures, one over the other. The off pill
 * with its left knob is always built, and the on pill with its right knob is a child that covers
 * it exactly. Only the on pill is given to the Toggle as its graphic, so the off picture lies
 * ready beneath it. The Toggle sits on the row's root together with the clear image that takes the
 * presses.
 */
#include "game/Content/Look/ToggleRowBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/UiRect.h"

namespace Content::Look {

namespace {

namespace Metrics = LookMetrics;

// Half the height as radius makes the ends semicircles, and a square rect a full circle, which is
// how AddKnob gets its round knob. Raycasts are off so that presses go to the row.
Engine::Image& AddPill(Engine::RectTransform& rect, Engine::Color color, float height) {
    auto& pill = rect.GetGameObject().AddComponent<Engine::Image>();
    pill.color = color;
    pill.cornerRadius = 0.5F * height;
    pill.raycastTarget = false;
    return pill;
}

// Side is 0 for the left end and 1 for the right; it serves as both anchor and pivot, so the inset
// has to point inwards: positive on the left, negative on the right. The size leaves the same
// KnobInset above and below.
void AddKnob(Engine::RectTransform& track, float side) {
    const float size = Metrics::SwitchHeight - 2.0F * Metrics::KnobInset;
    Engine::RectTransform& rect = UiRect::Create(track, "Knob");
    UiRect::Pin(rect, {side, 0.5F}, {side > 0.5F ? -Metrics::KnobInset : Metrics::KnobInset, 0.0F},
                {size, size});
    Engine::Image& knob = AddPill(rect, LookPalette::Knob, size);
    knob.shadowSoftness = 6.0F;
    knob.shadowOffset = {0.0F, -2.0F};
    knob.shadowColor = Engine::Color::FromHex(0x000000, 0.25F);
}

} // namespace

ToggleRowParts ToggleRowBuilder::Create(Engine::RectTransform& parent, std::string label, bool isOn,
                                        float inset) {
    // The label is copied into the object's name here, before it is moved into the text below.
    Engine::RectTransform& rect = UiRect::Create(parent, std::string("Toggle ").append(label));
    rect.SetAnchorMin({0.0F, 0.5F});
    rect.SetAnchorMax({1.0F, 0.5F});
    rect.SetSizeDelta({0.0F, Metrics::RowHeight});
    // An invisible image makes the whole row the switch's touch area.
    rect.GetGameObject().AddComponent<Engine::Image>().color = Engine::Color::Clear();

    const Engine::Ref<Engine::Text> text =
        LabelBuilder::Create(rect, std::move(label), TextRole::Body, Engine::TextAlignment::MiddleLeft);
    text->wrap = false;
    // The right margin keeps the text clear of the switch: the row's inset, the switch's width and
    // a gap.
    UiRect::Fill(static_cast<Engine::RectTransform&>(text->GetTransform()), inset, 0.0F,
                 inset + Metrics::SwitchWidth + Metrics::Gap, 0.0F);

    Engine::RectTransform& off = UiRect::Create(rect, "Switch");
    UiRect::Pin(off, {1.0F, 0.5F}, {-inset, 0.0F}, {Metrics::SwitchWidth, Metrics::SwitchHeight});
    Engine::Image& offTrack = AddPill(off, LookPalette::Track, Metrics::SwitchHeight);
    offTrack.outlineWidth = Metrics::TrackOutlineWidth;
    offTrack.outlineColor = LookPalette::TrackOutline;
    AddKnob(off, 0.0F);

    // A child of the off pill, so it draws above that pill and also above the off knob, which was
    // added earlier.
    Engine::RectTransform& on = UiRect::Create(off, "On");
    UiRect::Fill(on);
    Engine::Image& onTrack = AddPill(on, LookPalette::SwitchOn, Metrics::SwitchHeight);
    AddKnob(on, 1.0F);

    auto& toggle = rect.GetGameObject().AddComponent<Engine::Toggle>();
    toggle.graphic = &onTrack;
    // Set after the graphic, so that the toggle already knows what shows its state.
    toggle.SetIsOn(isOn, false);
    return {rect, toggle, text};
}

} // namespace Content::Look

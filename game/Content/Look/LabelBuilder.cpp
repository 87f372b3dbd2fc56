/*
 * Turns a text role into size, weight, colour and fitting rules, and creates labels with them.
 * Create makes a text that fills its parent and passes it through Apply, which also restyles
 * existing texts. Apply leaves the wording and the alignment alone.
 */
#include "game/Content/Look/LabelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/UiRect.h"

#include <algorithm>

namespace Content::Look {

float LabelBuilder::SizeOf(TextRole role) {
    switch (role) {
    case TextRole::Title:
        return LookMetrics::TitleSize;
    case TextRole::Heading:
        return LookMetrics::HeadingSize;
    case TextRole::Body:
        return LookMetrics::BodySize;
    case TextRole::Caption:
        return LookMetrics::CaptionSize;
    case TextRole::ButtonLabel:
        return LookMetrics::ButtonLabelSize;
    case TextRole::Badge:
        return LookMetrics::BadgeSize;
    }
    // A value outside the enumerators gets the body size.
    return LookMetrics::BodySize;
}

bool LabelBuilder::IsBold(TextRole role) {
    return role != TextRole::Body && role != TextRole::Caption;
}

Engine::Color LabelBuilder::ColorOf(TextRole role) {
    switch (role) {
    case TextRole::Caption:
        return LookPalette::InkSoft;
    case TextRole::ButtonLabel:
    case TextRole::Badge:
        return LookPalette::OnColor;
    // Title, heading and body share the plain ink colour.
    default:
        return LookPalette::Ink;
    }
}

void LabelBuilder::Apply(Engine::Text& text, TextRole role) {
    text.fontSize = SizeOf(role);
    text.bold = IsBold(role);
    text.color = ColorOf(role);
    text.bestFit = true;
    // Capping the size at the role's own means best fit can only shrink a text, never enlarge it:
    // a badge label ranges from 32 down to 24.
    text.maxSize = text.fontSize;
    // The min keeps the lower limit from passing the upper one if a role is ever given a size
    // under 24.
    text.minSize = std::min(text.fontSize, LookMetrics::SmallestTextSize);
    // One line for short labels, so that they shrink rather than break; body text wraps.
    text.wrap = role == TextRole::Body || role == TextRole::Caption;
    text.raycastTarget = false;
}

Engine::Ref<Engine::Text> LabelBuilder::Create(Engine::RectTransform& parent, std::string text, TextRole role,
                                               Engine::TextAlignment alignment) {
    Engine::RectTransform& rect = UiRect::Create(parent, "Label");
    UiRect::Fill(rect);
    auto& label = rect.GetGameObject().AddComponent<Engine::Text>();
    Apply(label, role);
    label.alignment = alignment;
    label.text = std::move(text);
    return label;
}

} // namespace Content::Look

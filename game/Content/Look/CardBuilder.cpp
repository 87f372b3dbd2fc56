/*
 * Builds a card panel with an optional title and an inset body, and works out how tall a card must
 * be for a given body. Create and HeightFor both take the space above the body from BodyTop, so a
 * card sized with HeightFor gives its body exactly the height asked for.
 */
#include "game/Content/Look/CardBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/UiRect.h"

namespace Content::Look {

namespace {

namespace Metrics = LookMetrics;

// A title sits closer to the card's top edge than the body to its other edges.
constexpr float TitleTop = 0.6F * Metrics::CardPadding;

// With a title this is 24 + 72 + 12 = 108 units, without one just the 40 of padding.
float BodyTop(bool titled) {
    return titled ? TitleTop + Metrics::CardTitleHeight + Metrics::SmallGap : Metrics::CardPadding;
}

} // namespace

// A body of 300 needs 108 + 300 + 40 = 448 with a title and 380 without.
float CardBuilder::HeightFor(float bodyHeight, bool titled) {
    return BodyTop(titled) + bodyHeight + Metrics::CardPadding;
}

CardParts CardBuilder::Create(Engine::RectTransform& parent, std::string title) {
    Engine::RectTransform& rect = UiRect::Create(parent, std::string("Card ").append(title));
    UiRect::Fill(rect);
    auto& panel = rect.GetGameObject().AddComponent<Engine::Image>();
    panel.color = LookPalette::Card;
    panel.cornerRadius = Metrics::CardRadius;
    panel.shadowSoftness = Metrics::CardShadowSoftness;
    panel.shadowOffset = {0.0F, -Metrics::CardShadowDrop};
    panel.shadowColor = LookPalette::CardShadow;

    // Noted before the title is moved into its label, because the body's inset below still depends
    // on it.
    const bool titled = !title.empty();
    Engine::Ref<Engine::Text> titleText;
    if (titled) {
        titleText = LabelBuilder::Create(rect, std::move(title), TextRole::Heading);
        UiRect::TopBand(static_cast<Engine::RectTransform&>(titleText->GetTransform()), TitleTop,
                        Metrics::CardTitleHeight, Metrics::CardPadding);
    }
    Engine::RectTransform& body = UiRect::Create(rect, "Body");
    UiRect::Fill(body, Metrics::CardPadding, Metrics::CardPadding, Metrics::CardPadding, BodyTop(titled));
    return {rect, panel, titleText, body};
}

} // namespace Content::Look

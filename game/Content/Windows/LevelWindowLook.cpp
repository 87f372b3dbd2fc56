/*
 * Supplies the shared pieces from which the window templates are put together: the frame with its
 * card, bands and stacked rows for the body, and named buttons, emblems and labels. A template
 * calls Frame first, then places parts in the body it returns, either in bands at fixed offsets or
 * as children of StackedRows. With stacked rows, FitToRows comes last, once the rows exist.
 * Buttons are made in two steps: NamedButton builds what is seen, and GameButton adds the
 * component the window's code works with.
 */
#include "game/Content/Windows/LevelWindowLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/CardFit.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/StackLayout.h"
#include "game/Content/Look/UiRect.h"
#include "game/Localization/StringExtension.h"
#include "game/Tools/Buttons/CustomButton.h"

namespace Content::Windows::LevelWindowLook {

Look::CardParts Frame(Engine::GameObject& root, std::string_view titleKey, Engine::Vector2 cardSize) {
    auto& rect = root.AddComponent<Engine::RectTransform>();
    Look::UiRect::Fill(rect);
    Engine::RectTransform& holder = Look::UiRect::Create(rect, "Frame");
    // The card is built inside this centred holder, so the holder's size is what sets the card's,
    // while the root keeps filling the whole area.
    Look::UiRect::Pin(holder, {0.5F, 0.5F}, {0.0F, 0.0F}, cardSize);
    return Look::CardBuilder::Create(holder, Localization::StringExtension::Translate(titleKey));
}

Engine::RectTransform& Band(Engine::RectTransform& body, std::string name, float top, float height) {
    Engine::RectTransform& band = Look::UiRect::Create(body, std::move(name));
    Look::UiRect::TopBand(band, top, height, 0.0F);
    return band;
}

Engine::RectTransform& StackedRows(const Look::CardParts& card, float gap, float below) {
    Engine::RectTransform& rows = Look::UiRect::Create(*card.body, "Rows");
    // Starts with no height, since there are no rows yet to measure.
    Look::UiRect::TopBand(rows, 0.0F, 0.0F, 0.0F);
    auto& layout = rows.GetGameObject().AddComponent<Look::StackLayout>();
    layout.content = rows;
    layout.gap = gap;
    auto& fit = card.rect->GetGameObject().AddComponent<Look::CardFit>();
    // The fit works on the rect above the card's own, as Frame gives the size to the holder and
    // not to the card. The cast relies on that parent being a RectTransform.
    fit.card = static_cast<Engine::RectTransform*>(card.rect->Parent());
    fit.rows = layout;
    fit.below = below;
    return rows;
}

void FitToRows(const Look::CardParts& card) {
    // A card on which StackedRows was not called has no CardFit, and is left at the size Frame
    // gave it.
    if (auto* fit = card.rect->GetGameObject().GetComponent<Look::CardFit>()) {
        fit->Refresh();
    }
}

void Spacer(Engine::RectTransform& rows, float height) {
    Engine::RectTransform& space = Look::UiRect::Create(rows, "Space");
    // Only the height matters here: the zero offset is a placeholder, as the stack places its
    // children itself.
    Look::UiRect::TopBand(space, 0.0F, height, 0.0F);
}

Look::ButtonParts NamedButton(Engine::RectTransform& parent, std::string_view name, Look::ButtonKind kind,
                              std::string_view textKey, std::string_view sprite, float width) {
    // An empty key means a button without words, so it is not looked up as a translation.
    const std::string text =
        textKey.empty() ? std::string() : Localization::StringExtension::Translate(textKey);
    Look::ButtonParts parts = Look::ButtonBuilder::Create(parent, kind, text, sprite);
    parts.rect->GetGameObject().SetName(std::string(name));
    // Only the width is replaced; the height stays as ButtonBuilder chose it.
    parts.rect->SetSizeDelta({width, parts.rect->SizeDelta().y});
    return parts;
}

Engine::Ref<Tools::Buttons::CustomButton> GameButton(const Look::ButtonParts& parts) {
    auto& button = parts.rect->GetGameObject().AddComponent<Tools::Buttons::CustomButton>();
    // Set here rather than found when it wakes: a button in a hidden panel is wired before it first shows.
    button.button = parts.button.Get();
    button.canvasGroup = parts.canvasGroup.Get();
    button.buttonText = parts.label.Get();
    // Buttons built without a label, such as those with an icon alone, must not be treated as
    // having text.
    button.withText = static_cast<bool>(parts.label);
    return button;
}

Look::ButtonParts DoubleButton(Engine::RectTransform& parent, std::string_view name, float width) {
    constexpr float LabelWidth = 90.0F;
    namespace Metrics = Look::LookMetrics;
    // Made with no text key, so the icon is the only content until "x2" is added below.
    Look::ButtonParts twice =
        NamedButton(parent, name, Look::ButtonKind::Accent, {}, Look::LookSprites::Advert, width);
    auto& icon = static_cast<Engine::RectTransform&>(twice.icon->GetTransform());
    // The icon moves left by half the label's width, 45 units, and the label moves right by half
    // the icon's width plus a small gap. With an icon ButtonIcon wide, its right edge and the
    // label's left edge end up exactly SmallGap apart.
    icon.SetAnchoredPosition({-0.5F * LabelWidth, 0.0F});
    Engine::RectTransform& label =
        Look::UiRect::Create(static_cast<Engine::RectTransform&>(twice.look->face->GetTransform()), "x2");
    Look::UiRect::Pin(label, {0.5F, 0.5F}, {0.5F * Metrics::ButtonIcon + Metrics::SmallGap, 0.0F},
                      {LabelWidth, Metrics::ButtonHeight});
    Look::LabelBuilder::Create(label, "x2", Look::TextRole::ButtonLabel);
    return twice;
}

void Emblem(Engine::RectTransform& body, float top, float size, std::string_view sprite) {
    Engine::RectTransform& band = Band(body, "Emblem", top, size);
    Engine::RectTransform& disc = Look::UiRect::Create(band, "Disc");
    Look::UiRect::Pin(disc, {0.5F, 0.5F}, {0.0F, 0.0F}, {size, size});
    auto& image = disc.GetGameObject().AddComponent<Engine::Image>();
    image.color = Look::LookPalette::Row;
    // Half the side as radius turns the square into a circle: a size of 200 gives a radius of 100.
    image.cornerRadius = 0.5F * size;
    image.outlineWidth = Look::LookMetrics::BadgeOutlineWidth;
    image.outlineColor = Look::LookPalette::RowOutline;
    image.raycastTarget = false;
    const Look::IconParts icon = Look::IconBuilder::Create(disc, sprite);
    // The icon keeps a margin inside the disc: at a size of 200 it is 124 across.
    Look::UiRect::Pin(*icon.rect, {0.5F, 0.5F}, {0.0F, 0.0F}, {0.62F * size, 0.62F * size});
}

FailButtons RestartAndHome(Engine::RectTransform& body, Look::ButtonKind restartKind) {
    // Two take 760 units, which in a card 900 wide leaves 140 for the margins and the space
    // between.
    constexpr float Width = 380.0F;
    FailButtons buttons{NamedButton(body, "restartBtn", restartKind, "buttonRestart", {}, Width),
                        NamedButton(body, "homeBtn", Look::ButtonKind::Secondary, "buttonHome", {}, Width)};
    // Both were created centred in the body, so without these pins they would cover each other.
    Look::UiRect::Pin(*buttons.restart.rect, {0.0F, 0.0F}, {0.0F, 0.0F}, buttons.restart.rect->SizeDelta());
    Look::UiRect::Pin(*buttons.home.rect, {1.0F, 0.0F}, {0.0F, 0.0F}, buttons.home.rect->SizeDelta());
    return buttons;
}

Engine::Ref<Engine::Text> Label(Engine::RectTransform& parent, std::string text, Look::TextRole role) {
    return Look::LabelBuilder::Create(parent, std::move(text), role);
}

} // namespace Content::Windows::LevelWindowLook

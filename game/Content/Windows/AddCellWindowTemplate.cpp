/*
 * Builds the window that offers an extra cell for watching an advert, and registers it as a
 * template. Build lays out the card from top to bottom: a localized title and text, a picture of
 * three tiles with a time below it, and the advert button at the foot. It then adds the
 * AddCellWindow component and hands it the close button and the advert button.
 * RegisterAddCellWindow returns a list entry that points into the resource store without owning
 * the template, so the store has to outlive it.
 */
#include "game/Content/Windows/AddCellWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/CardBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Localization/UILocalization.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/AddCellWindow.h"

#include <string>

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Look::UiRect;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;
namespace Sprites = Look::LookSprites;

constexpr Engine::Vector2 CardSize{900.0F, 980.0F};
constexpr float TileSize = 150.0F;

// Creates an empty label and leaves its wording to the UILocalization component beside it. The key
// is assigned after AddComponent returns, so the component can't rely on it while it is being
// added.
Engine::Ref<Engine::Text> Localized(RectTransform& parent, const char* key, Look::TextRole role) {
    const Engine::Ref<Engine::Text> text = Look::LabelBuilder::Create(parent, "", role);
    text->GetGameObject().AddComponent<Localization::UILocalization>().Key = key;
    return text;
}

// A cell of the picture: a cream tile with a rim, the eighth one green with a plus.
void Tile(RectTransform& row, float x, bool extra) {
    // The flag changes the name, the colours and the plus, while size and rim width stay equal so
    // that the tiles line up. A plain tile has the same colour at both ends of its gradient and so
    // looks flat.
    RectTransform& tile = UiRect::Create(row, extra ? "ExtraTile" : "Tile");
    UiRect::Pin(tile, {0.5F, 0.5F}, {x, 0.0F}, {TileSize, TileSize});
    auto& face = tile.GetGameObject().AddComponent<Engine::Image>();
    face.color = extra ? Palette::PrimaryBottom : Palette::Row;
    face.gradientTop = extra ? Palette::PrimaryTop : Palette::Row;
    face.cornerRadius = 26.0F;
    face.outlineWidth = 6.0F;
    face.outlineColor = extra ? Palette::PrimaryLip : Palette::RowOutline;
    face.raycastTarget = false;
    if (extra) {
        const Look::IconParts plus = Look::IconBuilder::Create(tile, Sprites::Plus);
        UiRect::Pin(*plus.rect, {0.5F, 0.5F}, {0.0F, 0.0F}, {Metrics::IconSize, Metrics::IconSize});
    }
}

// The row's end as the player knows it, the eighth cell lit, and the ten minutes it stays open.
void Picture(RectTransform& body) {
    RectTransform& row = UiRect::Create(body, "Picture");
    // Three tiles and the two gaps between them fill this width exactly; the offsets of -step, 0
    // and step below rely on the row being pinned at its centre.
    UiRect::Pin(row, {0.5F, 0.5F}, {0.0F, 30.0F}, {3.0F * TileSize + 2.0F * Metrics::Gap, TileSize});
    const float step = TileSize + Metrics::Gap;
    Tile(row, -step, false);
    Tile(row, 0.0F, false);
    Tile(row, step, true);

    RectTransform& time = UiRect::Create(body, "Time");
    // The row's centre is 30 above the body's, so its lower edge lies at 30 - 75 = -45. This band
    // is centred at -75 - 30 = -105 and is 80 high, so its top at -65 leaves 20 units between
    // them.
    UiRect::Pin(time, {0.5F, 0.5F}, {0.0F, -0.5F * TileSize - 30.0F}, {300.0F, 80.0F});
    const Look::IconParts clock = Look::IconBuilder::Create(time, Sprites::Clock);
    UiRect::Pin(*clock.rect, {0.0F, 0.5F}, {40.0F, 0.0F}, {64.0F, 64.0F});
    RectTransform& minutes = UiRect::Create(time, "Minutes");
    UiRect::Fill(minutes, 90.0F, 0.0F, 0.0F, 0.0F);
    // This text is a literal with no localization key, so it doesn't change if the cell's real
    // duration does.
    Look::LabelBuilder::Create(minutes, "10:00", Look::TextRole::Heading);
}

void Build(Engine::GameObject& root) {
    auto& rootRect = root.AddComponent<RectTransform>();
    rootRect.Stretch();
    // The card's own title stays empty because a localized one is added to the body below.
    const Look::CardParts card = Look::CardBuilder::Create(rootRect, "");
    card.rect->GetGameObject().SetName("Card");
    UiRect::Pin(*card.rect, {0.5F, 0.5F}, {0.0F, 0.0F}, CardSize);

    RectTransform& title = UiRect::Create(*card.body, "Title");
    UiRect::TopBand(title, 0.0F, Metrics::CardTitleHeight, 0.0F);
    Localized(title, "extraCellWindowTitle", Look::TextRole::Heading);
    RectTransform& text = UiRect::Create(*card.body, "Text");
    // The text starts one gap below the title band, so it moves along when the title height
    // changes.
    UiRect::TopBand(text, Metrics::CardTitleHeight + Metrics::Gap, 150.0F, Metrics::SmallGap);
    Localized(text, "extraCellWindowText", Look::TextRole::Body);
    Picture(*card.body);

    // The button is made without a caption; the localized label is added to its face afterwards.
    const Look::ButtonParts ads = Look::ButtonBuilder::Primary(*card.body, "", Sprites::Advert);
    ads.rect->GetGameObject().SetName("adsBtn");
    UiRect::Pin(*ads.rect, {0.5F, 0.0F}, {0.0F, 0.0F}, {Metrics::ButtonWidth, Metrics::ButtonHeight});
    RectTransform& label =
        UiRect::Create(static_cast<RectTransform&>(ads.look->face->GetTransform()), "Label");
    // The icon is pinned 28 from the left and is ButtonIcon wide, so an inset of ButtonIcon + 40
    // leaves 12 units between icon and caption.
    UiRect::Fill(label, Metrics::ButtonIcon + 40.0F, 0.0F, 28.0F, 0.0F);
    // The look must point at the new label before Refresh runs, so that the refresh can take it
    // into account.
    ads.look->label = Localized(label, "buttonClaim", Look::TextRole::ButtonLabel);
    ads.look->Refresh();
    Look::UiRect::Pin(static_cast<RectTransform&>(ads.icon->GetTransform()), {0.0F, 0.5F}, {28.0F, 0.0F},
                      {Metrics::ButtonIcon, Metrics::ButtonIcon});

    const Look::ButtonParts close = Look::ButtonBuilder::Close(*card.rect);
    close.rect->GetGameObject().SetName("Close");
    UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-40.0F, -40.0F}, close.rect->SizeDelta());

    auto& window = root.AddComponent<UIManagement::GameWindows::AddCellWindow>();
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, close.button.Get());
    // The CustomButton sits on the same object as the button built above, and the window keeps the
    // reference to it.
    window.adsBtn = ads.rect->GetGameObject().AddComponent<Tools::Buttons::CustomButton>();
}

} // namespace

// Registers the builder first, then finds the stored template by the same path in the same store.
UIManagement::UIWindows::Factory::WindowTemplate RegisterAddCellWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(std::string(AddCellWindowPath), Build);
    // Templates live as long as their store; the handle does not own it.
    const std::shared_ptr<const Engine::Template> source(std::shared_ptr<const Engine::Template>{},
                                                         resources.FindTemplate(AddCellWindowPath));
    // The handle has no control block, so copies of it don't extend the template's life. If the
    // lookup had found nothing, it would hold null.
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<UIManagement::GameWindows::AddCellWindow>(
        source);
}

} // namespace Content::Windows

/*
 * Builds the shop window and registers the builder as a template under its path. The card's body
 * holds the coin count, a row of two tabs and, under them, two panels that share one area: one
 * pays coins for an advert, the other sells boosters in packs. Each tab is made together with its
 * panel, and a ShopPanel component on the panel links the two; the switcher on the tab row holds
 * both. Panels are filled only after Tab has made them, and the window receives the switcher, the
 * advert button and the booster panel.
 */
#include "game/Content/Windows/MarketWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Content/Windows/ShopLook.h"
#include "game/Localization/UILocalization.h"
#include "game/Services/ShopServices/ShopService.h"
#include "game/Tools/Buttons/ProductButton.h"
#include "game/Tools/SetCurrentObject/ShopPanel.h"
#include "game/UIManagement/GameWindows/Market/ShopCoinsPanel.h"
#include "game/UIManagement/GameWindows/Market/ShopPanelSwitcher.h"
#include "game/UIManagement/GameWindows/MarketWindow.h"
#include "game/UIManagement/GameWindows/MarketWindowType.h"

#include <string>

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Look::UiRect;
using Tools::Buttons::ProductButton;
using UIManagement::GameWindows::MarketWindow;
using UIManagement::GameWindows::MarketWindowType;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;
namespace Sprites = Look::LookSprites;

constexpr const char* Path = "UIManagement/Windows/MarketWindow";
// The width is also used to work out how wide a tab is, so changing it resizes the tabs too.
constexpr Engine::Vector2 CardSize{960.0F, 1320.0F};
// Bands of the card's body, from its top.
constexpr float CoinsTop = 0.0F;
// The bands follow one another down the body: coins from 0 to 80, tabs from 100 to 210, panels
// from 240 to the bottom. A change to one height means moving the tops below it.
constexpr float CoinsHeight = 80.0F;
constexpr float TabsTop = 100.0F;
constexpr float TabsHeight = 110.0F;
constexpr float PanelsTop = 240.0F;
constexpr float RowHeight = 280.0F;
constexpr float RowGap = 24.0F;
// PackButton is not given this width; here it only sets how far the left pack is shifted to clear
// the right one.
constexpr float PackWidth = 300.0F;

// A tab button with its label, and the panel it selects, filling the panels' area.
Tools::SetCurrentObject::ShopPanel& Tab(RectTransform& body, RectTransform& tabs, MarketWindowType type,
                                        const char* labelKey, float anchorX) {
    RectTransform& tabRect = UiRect::Create(tabs, std::string(labelKey));
    // Half of the card's inner width less a small gap. With one tab pinned to each side, two small
    // gaps remain between them.
    const float width = 0.5F * (CardSize.x - 2.0F * Metrics::CardPadding) - Metrics::SmallGap;
    UiRect::Pin(tabRect, {anchorX, 0.5F}, {0.0F, 0.0F}, {width, TabsHeight});
    auto& image = tabRect.GetGameObject().AddComponent<Engine::Image>();
    auto& button = tabRect.GetGameObject().AddComponent<Engine::Button>();
    const Engine::Ref<Engine::Text> label = Look::LabelBuilder::Create(tabRect, "", Look::TextRole::Heading);
    label->color = Palette::Ink;
    label->GetGameObject().AddComponent<Localization::UILocalization>().Key = labelKey;

    // The panel hangs on the body, not on the tab, and takes everything from PanelsTop down. Both
    // panels fill this same area, so only one of them can usefully show at a time.
    RectTransform& panelRect = UiRect::Create(body, std::string(ToString(type)));
    UiRect::Fill(panelRect, 0.0F, 0.0F, 0.0F, PanelsTop);
    auto& panel = panelRect.GetGameObject().AddComponent<Tools::SetCurrentObject::ShopPanel>();
    // The same text as the panel object's name, taken from the type so that the two cannot drift
    // apart.
    panel.name = std::string(ToString(type));
    // The component sits on the panel but points at the image, button and label of the tab, which
    // is a separate object under the tab row.
    panel.buttonImage = &image;
    panel.button = &button;
    panel.buttonText = label.Get();
    panel.active = std::string(Sprites::TabActive);
    panel.nonActive = std::string(Sprites::TabInactive);
    return panel;
}

// The coins tab: a pile of coins, what the advert pays and the button that shows it.
Engine::Ref<ProductButton> BuildPurchasePanel(RectTransform& panel) {
    // Offsets in this panel count from the panel's own top, not the body's: the emblem runs from
    // 40 to 400, the text from 440 to 600 and the button starts at 660.
    LevelWindowLook::Emblem(panel, 40.0F, 360.0F, Sprites::Coin);
    RectTransform& text = LevelWindowLook::Band(panel, "Text", 440.0F, 160.0F);
    LevelWindowLook::Label(text, "", Look::TextRole::Body)
        ->GetGameObject()
        .AddComponent<Localization::UILocalization>()
        .Key = "freeCoinsWindowText";
    RectTransform& band = LevelWindowLook::Band(panel, "Advert", 660.0F, Metrics::ButtonHeight);
    return ShopLook::AdvertButton(band, "coinsForAd");
}

// One booster's row: its picture and its packs of one and of five, each priced.
void BuildRow(RectTransform& panel, UIManagement::GameWindows::Market::ShopCoinsPanel& owner, int row,
              std::string_view sprite, std::string_view one, std::string_view five,
              Engine::Ref<ProductButton> UIManagement::GameWindows::Market::ShopCoinsPanel::*oneField,
              Engine::Ref<ProductButton> UIManagement::GameWindows::Market::ShopCoinsPanel::*fiveField,
              const char* oneName, const char* fiveName) {
    // Each row starts 280 + 24 = 304 units below the one before: rows 0, 1 and 2 start at 40, 344
    // and 648, and the last ends at 928. The band is named after the sprite, which sets the rows
    // apart.
    RectTransform& band = LevelWindowLook::Band(
        panel, std::string(sprite), 40.0F + static_cast<float>(row) * (RowHeight + RowGap), RowHeight);
    auto& background = band.GetGameObject().AddComponent<Engine::Image>();
    background.color = Palette::Row;
    background.cornerRadius = Metrics::CardRadius;
    background.outlineWidth = Metrics::BadgeOutlineWidth;
    background.outlineColor = Palette::RowOutline;
    // The background is only decoration and leaves presses to the buttons on the row.
    background.raycastTarget = false;

    const Look::IconParts icon = Look::IconBuilder::Create(band, sprite);
    UiRect::Pin(*icon.rect, {0.0F, 0.5F}, {30.0F, 0.0F}, {170.0F, 170.0F});
    // The member pointers say which two fields of the owner this row fills, so one function serves
    // every booster. Both packs are placed from the right, the pack of one further left by a
    // pack's width and a gap.
    owner.*oneField = ShopLook::PackButton(band, oneName, one, {-PackWidth - 2.0F * Metrics::Gap, 0.0F});
    owner.*fiveField = ShopLook::PackButton(band, fiveName, five, {-Metrics::Gap, 0.0F});
}

void Build(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "shopWindowTitle", CardSize);
    RectTransform& body = *card.body;
    auto& window = root.AddComponent<MarketWindow>();

    // Placed on the card's corner and made before SetUp, which takes it as the window's close
    // button.
    const Look::ButtonParts close = Look::ButtonBuilder::Close(*card.rect);
    close.rect->GetGameObject().SetName("CloseButton");
    UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-28.0F, -28.0F}, close.rect->SizeDelta());
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, close.button.Get());

    RectTransform& coins = LevelWindowLook::Band(body, "Coins", CoinsTop, CoinsHeight);
    // Starts empty: the number of coins is not known while the tree is built.
    window.coinsText = LevelWindowLook::Label(coins, "", Look::TextRole::Heading);
    window.coinsText->GetGameObject().SetName("coinsText");

    RectTransform& tabs = LevelWindowLook::Band(body, "Tabs", TabsTop, TabsHeight);
    auto& switcher =
        tabs.GetGameObject().AddComponent<UIManagement::GameWindows::Market::ShopPanelSwitcher>();
    // Mind the type names: PurchasePanel is the tab labelled for coins, while CoinsPanel, made
    // next, holds the boosters that are bought with them. The last argument is the side, 0 for
    // left and 1 for right.
    Tools::SetCurrentObject::ShopPanel& purchase =
        Tab(body, tabs, MarketWindowType::PurchasePanel, "shopTabCoins", 0.0F);
    Tools::SetCurrentObject::ShopPanel& boosters =
        Tab(body, tabs, MarketWindowType::CoinsPanel, "shopTabBoosters", 1.0F);
    // The switcher keeps pointers to the panel components, listed in the order of the tabs from
    // left to right.
    switcher.shopPanels = {&purchase, &boosters};
    window.shopPanelSwitcher = switcher;

    // The ShopPanel component was added to the panel's own rect, so its transform is the rect to
    // fill, and the cast holds.
    auto& purchaseRect = static_cast<RectTransform&>(purchase.GetTransform());
    window.coinsForAd = BuildPurchasePanel(purchaseRect);

    auto& boostersRect = static_cast<RectTransform&>(boosters.GetTransform());
    // Shares the object with the boosters' ShopPanel: one component handles the tab, the other
    // holds the six pack buttons.
    auto& packs = boosters.GetGameObject().AddComponent<UIManagement::GameWindows::Market::ShopCoinsPanel>();
    using Panel = UIManagement::GameWindows::Market::ShopCoinsPanel;
    BuildRow(boostersRect, packs, 0, Sprites::BoosterUndo, "UndoBooster1", "UndoBooster5",
             &Panel::undoBoosters1, &Panel::undoBoosters5, "undoBoosters1", "undoBoosters5");
    // The auto-collect picture goes with the hint booster's product ids and fields.
    BuildRow(boostersRect, packs, 1, Sprites::BoosterAutoCollect, "HintBooster1", "HintBooster5",
             &Panel::hintBoosters1, &Panel::hintBoosters5, "hintBoosters1", "hintBoosters5");
    BuildRow(boostersRect, packs, 2, Sprites::BoosterShuffle, "ShuffleBooster1", "ShuffleBooster5",
             &Panel::shuffleBoosters1, &Panel::shuffleBoosters5, "shuffleBoosters1", "shuffleBoosters5");
    window.shopCoinsPanel = packs;
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterMarketWindow(Engine::ResourceStore& resources) {
    // The builder has to be stored before the load below, which finds it by the same path.
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<MarketWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows

/*
 * Builds the page of a house advert in code and hands it to a HouseAdPageView, which runs it from
 * then on. Present picks the texts by the current language, lays out the tag, title, card and
 * hint, and adds either a reward bar or a close countdown depending on the format. The widgets
 * that change later are collected in Parts, and the view gets them together with the caller's
 * events. Register makes the presenter available through the resource store under the advert
 * network's path.
 */
#include "game/Content/Ads/HouseAdPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Ads/Admob/AdNetwork.h"
#include "game/Content/Ads/HouseAdCreatives.h"
#include "game/Content/Ads/HouseAdPageView.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/CardBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/ProgressBarBuilder.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Localization/LocalizationService.h"

#include <string>

namespace Content::Ads {

namespace {

using Engine::Vector2;
using Engine::AdNetwork::HouseAdFormat;
using Look::ButtonBuilder;
using Look::LabelBuilder;
using Look::TextRole;
using Look::UiRect;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;

// The places of the card and the reward bar are both worked out from this size and CardLift, so a
// change here moves the bar as well.
constexpr Vector2 CardSize{940.0F, 720.0F};
constexpr float CornerInset = 110.0F;  // how far the close button's corner sits from the page's corner
constexpr float CardLift = 80.0F;      // the card's centre above the page's
constexpr float BarBelowCard = 110.0F; // the reward bar's centre below the card's lower edge
constexpr float LeadIcon = 260.0F;
constexpr float OtherIcon = 190.0F;
constexpr float IconsTop = 40.0F; // below the top of the card's body

Engine::Ref<Engine::Text> AddLabel(Engine::RectTransform& parent, std::string text, TextRole role,
                                   Vector2 point, Vector2 offset, Vector2 size) {
    Engine::Ref<Engine::Text> label = LabelBuilder::Create(parent, std::move(text), role);
    // The cast is unchecked and relies on the label builder making its labels on a RectTransform.
    UiRect::Pin(static_cast<Engine::RectTransform&>(label->GetTransform()), point, offset, size);
    return label;
}

void AddAdvertTag(Engine::RectTransform& page, std::string_view text) {
    Engine::RectTransform& tag = UiRect::Create(page, "Advert Tag");
    const Vector2 size{220.0F, 72.0F};
    UiRect::Pin(tag, {0.0F, 1.0F}, {Metrics::ScreenMargin + 0.5F * size.x, -CornerInset}, size);
    auto& pill = tag.GetGameObject().AddComponent<Engine::Image>();
    pill.color = Engine::Color::FromHex(0xFFFFFF, 0.85F);
    // Half the height as radius, here 36, turns the box into a pill with fully round ends.
    pill.cornerRadius = 0.5F * size.y;
    // The tag is only decoration and must not catch touches.
    pill.raycastTarget = false;
    LabelBuilder::Create(tag, std::string(text), TextRole::Caption)->color = Palette::InkSoft;
}

// The feature's icons side by side, the first larger, above its text.
void AddCreative(Engine::RectTransform& page, const HouseAdCreative& creative) {
    const Look::CardParts card = Look::CardBuilder::Create(page, std::string(creative.title));
    card.rect->GetGameObject().SetName("Advert Card");
    UiRect::Pin(*card.rect, {0.5F, 0.5F}, {0.0F, CardLift}, CardSize);
    const float gap = Metrics::Gap;
    float width = 0.0F;
    // The total width is needed first, to centre the group. Three icons take 260 + 190 + 190 plus
    // two gaps; the gap is added only from the second icon on. An empty list gives 0 and no icons.
    for (std::size_t i = 0; i < creative.sprites.size(); ++i) {
        width += (i == 0 ? LeadIcon : OtherIcon) + (i > 0 ? gap : 0.0F);
    }
    float left = -0.5F * width;
    for (std::size_t i = 0; i < creative.sprites.size(); ++i) {
        // A smaller icon starts lower by half the difference in size. The lead icon's top is 40
        // below the body's top and a 190 icon's is 40 + 35 = 75, so both centres lie 170 below it.
        const float size = i == 0 ? LeadIcon : OtherIcon;
        const Look::IconParts icon = Look::IconBuilder::Create(*card.body, creative.sprites[i]);
        // Pinned by their top edges, and lowered so that their centres line up.
        UiRect::Pin(*icon.rect, {0.5F, 1.0F}, {left + 0.5F * size, -IconsTop - 0.5F * (LeadIcon - size)},
                    {size, size});
        // The step uses this icon's own size, so the gaps stay equal although the icons differ.
        left += size + gap;
    }
    // Starts one gap below the lead icon, the tallest of them, and leaves the card's padding free
    // on both sides.
    AddLabel(*card.body, std::string(creative.text), TextRole::Body, {0.5F, 1.0F},
             {0.0F, -IconsTop - LeadIcon - Metrics::Gap}, {CardSize.x - 2.0F * Metrics::CardPadding, 240.0F});
}

// A white disc with the seconds left, where the close button will appear.
Engine::Ref<Engine::Text> AddCloseCountdown(Engine::RectTransform& page) {
    Engine::RectTransform& disc = UiRect::Create(page, "Close Countdown");
    // Same corner and inset as the close button in Present; change the two together, or the button
    // will appear somewhere other than its countdown.
    UiRect::Pin(disc, {1.0F, 1.0F}, {-CornerInset, -CornerInset},
                {Metrics::CloseButtonSize, Metrics::CloseButtonSize});
    auto& image = disc.GetGameObject().AddComponent<Engine::Image>();
    image.color = Engine::Color::FromHex(0xFFFFFF, 0.85F);
    image.cornerRadius = 0.5F * Metrics::CloseButtonSize;
    // The disc only shows the time and takes no touches.
    image.raycastTarget = false;
    // Starts empty; the view writes the first number during Construct.
    return LabelBuilder::Create(disc, "", TextRole::Heading);
}

} // namespace

bool HouseAdPresenter::Present(const Engine::AdNetwork::HouseAdPage& page,
                               Engine::AdNetwork::HouseAdPageEvents events) {
    const std::string language = Localization::LocalizationService::GetLocalization();
    // The creative's number may be any integer, as At wraps it. The views returned point to
    // constants, not to the local language string, so they may outlive this call.
    const HouseAdCreative creative = HouseAdCreatives::At(page.creative, language);
    const HouseAdPageTexts texts = HouseAdCreatives::PageTexts(language);
    // Must stay the same test as HouseAdPageView::IsRewarded: for a rewarded page the view uses
    // rewardFill and rewardLabel without checking them for null.
    const bool rewarded = page.format != HouseAdFormat::Interstitial;

    Look::ScreenBuilder::EnsureEventSystem();
    // As a template would: the page's parts wake once their fields are set.
    const Engine::World::BuildScope scope(Engine::World::Current());
    Engine::RectTransform& root = Look::ScreenBuilder::Canvas(std::string(PageName), PageSortingOrder);
    // Keeps the page through a scene load, so that a change of scene beneath does not end the
    // advert.
    Engine::DontDestroyOnLoad(root.GetGameObject());
    // Nothing beneath the page can be touched while it is shown.
    Look::ScreenBuilder::Background(root)->raycastTarget = true;
    AddAdvertTag(root, texts.advert);
    AddLabel(root, "Korvane", TextRole::Title, {0.5F, 1.0F}, {0.0F, -CornerInset - 140.0F}, {900.0F, 110.0F});
    AddCreative(root, creative);

    HouseAdPageView::Parts parts;
    // Needed for both formats, since the view writes to it at every refresh. It is left empty here
    // because its text depends on the time.
    parts.hint = AddLabel(root, "", TextRole::Body, {0.5F, 0.0F}, {0.0F, 200.0F}, {960.0F, 120.0F});
    if (rewarded) {
        Engine::RectTransform& holder = UiRect::Create(root, "Reward");
        // The bar's centre lies at 80 - 360 - 110 = -390 from the page's centre: the card's lift,
        // half its height, then the distance below its lower edge.
        UiRect::Pin(holder, {0.5F, 0.5F}, {0.0F, CardLift - 0.5F * CardSize.y - BarBelowCard},
                    {860.0F, Metrics::BarHeight});
        const Look::ProgressBarParts bar = Look::ProgressBarBuilder::Create(holder, 0.0F);
        parts.rewardFill = bar.fill;
        parts.rewardLabel = bar.label;
    } else {
        // An interstitial leaves the reward parts null, and a rewarded page leaves this one null;
        // the view checks closeCountdown for null before using it.
        parts.closeCountdown = AddCloseCountdown(root);
    }
    const Look::ButtonParts close = ButtonBuilder::Close(root);
    // BotWindowAnswers finds the button by this name, so changing it means changing AdvertClose
    // too.
    close.rect->GetGameObject().SetName("Close");
    // Passing the button its own size back moves it without resizing it.
    UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-CornerInset, -CornerInset}, close.rect->SizeDelta());
    parts.closeButton = close.button;

    // Comes last because Construct uses the parts at once: it hides the close button, subscribes
    // to its click and writes the texts. The parts and events are moved from and must not be used
    // afterwards.
    root.GetGameObject().AddComponent<HouseAdPageView>().Construct(std::move(parts), page, texts,
                                                                   std::move(events));
    return true;
}

void HouseAdPresenter::Register(Engine::ResourceStore& resources) {
    // Registers a function that makes the presenter, under the type of the interface, so users
    // need not know this class. The leading :: is required: inside Content::Ads a plain Ads would
    // mean this namespace, not the global one.
    resources.RegisterAsset<Engine::AdNetwork::IHouseAdPresenter>(
        std::string(::Ads::AdNetwork::PresenterPath), [] { return std::make_shared<HouseAdPresenter>(); });
}

} // namespace Content::Ads

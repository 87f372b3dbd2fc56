/*
 * Builds the tutorial window as a template. Build lays fixed bands down the card's body: the pages
 * on a swipe surface, the dots, the bottom text and the play button. The pages lie on top of one
 * another in the same area, as do the two bottom texts, and the window component receives them
 * paired with their TutorialType so that it can pick which to show. The Pages table drives both
 * the pages and the dots, which keeps the two in step.
 */
#include "game/Content/Windows/TutorialWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Content/Windows/LocalizedLook.h"
#include "game/Localization/StringExtension.h"
#include "game/UIManagement/GameWindows/Tutorial/SwipeArea.h"
#include "game/UIManagement/GameWindows/TutorialWindow.h"

#include <array>
#include <string>
#include <string_view>

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Look::UiRect;
using UIManagement::GameWindows::TutorialType;
using UIManagement::GameWindows::TutorialWindow;
using UIManagement::GameWindows::Tutorial::HowToPlayCircles;
using UIManagement::GameWindows::Tutorial::HowToPlayWindow;
using UIManagement::GameWindows::Tutorial::SwipeArea;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;
namespace Sprites = Look::LookSprites;

constexpr const char* Path = "UIManagement/Windows/TutorialWindow";
constexpr float CardWidth = 920.0F;
// Bands of the card's body, from its top.
constexpr float PagesHeight = 700.0F;
// Picture and caption are measured inside a page: the caption runs from 450 to 700, which is
// exactly PagesHeight. Raising one of these values means raising that too.
constexpr float PictureHeight = 430.0F;
constexpr float CaptionTop = 450.0F;
constexpr float CaptionHeight = 250.0F;
// These tops are measured in the body again: the dots take 730 to 778 and the bottom text 810 to
// 960, with the play button below.
constexpr float CirclesTop = 730.0F;
constexpr float CirclesHeight = 48.0F;
constexpr float CircleSize = 34.0F;
constexpr float CircleGap = 30.0F;
constexpr float BottomTop = 810.0F;
constexpr float BottomHeight = 150.0F;
constexpr float CellSize = 210.0F;
// The play button under the bottom band, with its lip.
constexpr float BodyHeight =
    BottomTop + BottomHeight + Metrics::Gap + Metrics::ButtonHeight + Metrics::ButtonLip;

// What one page shows: a picture, either a sprite or the triple, and a translated text.
struct PageLook {
    TutorialType type;
    std::string_view sprite; // empty: the triple of items
    const char* textKey;
};
// The order here is the order of the dots from left to right and of the entries in the window's
// lists. A new page needs just a row here, as the count is read from the array wherever it
// matters, but the array's size has to grow with it.
constexpr std::array<PageLook, 4> Pages{{
    {TutorialType::Main, {}, "tutorialMainText"},
    {TutorialType::Undo, Sprites::BoosterUndo, "tutorialUndoText"},
    {TutorialType::Hint, Sprites::BoosterAutoCollect, "tutorialHintText"},
    {TutorialType::Shuffle, Sprites::BoosterShuffle, "tutorialShuffleText"},
}};

// A label showing the translation of the key, its line breaks as breaks, following a change of language.
Engine::Ref<Engine::Text> TranslatedLabel(RectTransform& parent, const char* key, Look::TextRole role) {
    // Line breaks are converted after translating, because they are part of the translated string.
    const Engine::Ref<Engine::Text> text = LevelWindowLook::Label(
        parent, Localization::StringExtension::ParceNewLine(Localization::StringExtension::Translate(key)),
        role);
    LocalizedLook::Follow(text, key);
    return text;
}

// Three identical items side by side in the cells' look: what a collected triple is.
void BuildTriple(RectTransform& page) {
    RectTransform& band = LevelWindowLook::Band(page, "Triple", 0.0F, PictureHeight);
    for (int i = 0; i < 3; ++i) {
        RectTransform& cell = UiRect::Create(band, "Cell " + std::to_string(i + 1));
        // i - 1 gives -1, 0 and 1, so the middle cell is centred and the others stand one cell and
        // one gap to either side.
        UiRect::Pin(cell, {0.5F, 0.5F}, {static_cast<float>(i - 1) * (CellSize + Metrics::Gap), 0.0F},
                    {CellSize, CellSize});
        auto& image = cell.GetGameObject().AddComponent<Engine::Image>();
        image.color = Palette::Row;
        image.cornerRadius = 0.2F;
        image.outlineWidth = Metrics::BadgeOutlineWidth;
        image.outlineColor = Palette::RowOutline;
        // The cells must not take the touch, or a drag starting on one would miss the swipe
        // surface beneath.
        image.raycastTarget = false;
        const Look::IconParts icon = Look::IconBuilder::Create(cell, Sprites::Tree);
        // The icon takes 0.7 of the cell, 147 of 210, which leaves a margin inside the outline.
        UiRect::Pin(*icon.rect, {0.5F, 0.5F}, {0.0F, 0.0F}, {0.7F * CellSize, 0.7F * CellSize});
    }
}

// Makes one page filling the swipe area and returns its object, which the window keeps beside the
// page's type. Nothing is hidden here, so the pages overlap until the window chooses between them.
Engine::Ref<Engine::GameObject> BuildPage(RectTransform& pages, const PageLook& look) {
    RectTransform& page = UiRect::Create(pages, std::string(UIManagement::GameWindows::ToString(look.type)));
    UiRect::Fill(page);
    if (look.sprite.empty()) {
        BuildTriple(page);
    } else {
        LevelWindowLook::Emblem(page, 20.0F, PictureHeight - 40.0F, look.sprite);
    }
    RectTransform& caption = LevelWindowLook::Band(page, "Caption", CaptionTop, CaptionHeight);
    // Like the cells, the caption lets the drag through to the surface under the page.
    TranslatedLabel(caption, look.textKey, Look::TextRole::Body)->raycastTarget = false;
    return page.GetGameObject();
}

// One dot for each entry of Pages, in the same order, with its image given to the window so the
// dot can be recoloured.
void BuildCircles(RectTransform& body, TutorialWindow& window) {
    RectTransform& band = LevelWindowLook::Band(body, "circles", CirclesTop, CirclesHeight);
    // The step from centre to centre is 34 + 30 = 64. Four dots span three steps, so the first
    // stands at -96 and the rest at -32, 32 and 96.
    const float step = CircleSize + CircleGap;
    const float first = -0.5F * step * static_cast<float>(Pages.size() - 1);
    // A dark pill under the dots, so the white one of the page shown stands out on the white card.
    RectTransform& pill = UiRect::Create(band, "Track");
    // Four steps and a gap make 286, while the dots themselves cover 226, which leaves 30 of pill
    // beyond the outer dots. It is 16 higher than the band, so it reaches 8 past it above and
    // below.
    UiRect::Pin(pill, {0.5F, 0.5F}, {0.0F, 0.0F},
                {step * static_cast<float>(Pages.size()) + CircleGap, CirclesHeight + 16.0F});
    auto& track = pill.GetGameObject().AddComponent<Engine::Image>();
    track.color = Palette::Ink;
    // Half of the pill's height, which rounds its ends fully.
    track.cornerRadius = 0.5F * (CirclesHeight + 16.0F);
    // The pill is decoration; touches are meant for the dots.
    track.raycastTarget = false;
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        RectTransform& dot = UiRect::Create(band, "Circle " + std::string(ToString(Pages[i].type)));
        UiRect::Pin(dot, {0.5F, 0.5F}, {first + step * static_cast<float>(i), 0.0F},
                    {CircleSize, CircleSize});
        auto& image = dot.GetGameObject().AddComponent<Engine::Image>();
        // Each dot starts inactive, as nothing here knows which page opens first.
        image.color = HowToPlayCircles::InactiveColor;
        image.cornerRadius = 0.5F * CircleSize;
        image.outlineWidth = Metrics::BadgeOutlineWidth;
        image.outlineColor = Palette::RowOutline;
        // A tap on a dot shows its page.
        dot.GetGameObject().AddComponent<Engine::Button>();
        window.circles.emplace_back(Pages[i].type, &image);
    }
}

// Under the dots: how a level is won when the tutorial is asked for from the pause, otherwise which way to
// swipe.
void BuildBottom(RectTransform& body, TutorialWindow& window) {
    // Both texts fill the same band, so they are alternatives and not neighbours.
    RectTransform& band = LevelWindowLook::Band(body, "bottomWindows", BottomTop, BottomHeight);
    RectTransform& howToPlay = UiRect::Create(band, "HowToPlay");
    UiRect::Fill(howToPlay);
    TranslatedLabel(howToPlay, "tutorialHowToPlayText", Look::TextRole::Caption);
    RectTransform& main = UiRect::Create(band, "Main");
    UiRect::Fill(main);
    LevelWindowLook::Label(main, "\u2190    \u2192", Look::TextRole::Title);
    // The list has an entry for HowToPlay and one for Main, while the other types appear solely
    // among the pages.
    window.bottomWindows.emplace_back(TutorialType::HowToPlay, howToPlay.GetGameObject());
    window.bottomWindows.emplace_back(TutorialType::Main, main.GetGameObject());
}

// Runs on the root of a window being made. The bands go onto the card's body, whose height was
// worked out from BodyHeight, so a change to a band's constant resizes the card as well.
void Build(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(
        root, "tutorialWindowTitle_1", {CardWidth, Look::CardBuilder::HeightFor(BodyHeight)});
    RectTransform& body = *card.body;
    auto& window = root.AddComponent<TutorialWindow>();
    // The null says that there is no close button; the play button stored below is the card's own
    // way on.
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, nullptr);
    card.title->GetGameObject().SetName("titleText");
    window.titleText = card.title;

    RectTransform& pages = LevelWindowLook::Band(body, "swipeArea", 0.0F, PagesHeight);
    // A clear surface under the pages catches the drag wherever it starts on them.
    pages.GetGameObject().AddComponent<Engine::Image>().color = Engine::Color::Clear();
    // The swipe component sits on the same object as the clear image, which gives it a surface to
    // be touched on.
    window.swipeArea = &pages.GetGameObject().AddComponent<SwipeArea>();
    for (const PageLook& look : Pages) {
        // The pages become children of the swipe area, so they are drawn over its clear image.
        window.windows.emplace_back(look.type, BuildPage(pages, look));
    }
    BuildCircles(body, window);
    BuildBottom(body, window);

    const Look::ButtonParts play = LevelWindowLook::NamedButton(body, "play", Look::ButtonKind::Primary,
                                                                "buttonPlay", {}, Metrics::ButtonWidth);
    // Anchored to the bottom middle of the body, in the room that BodyHeight adds below the bottom
    // band.
    UiRect::Pin(*play.rect, {0.5F, 0.0F}, {0.0F, 0.0F}, play.rect->SizeDelta());
    window.play = LevelWindowLook::GameButton(play);
}

} // namespace

// Registering comes first because Load finds the template by this path. The type given to Of has
// to be the component that Build adds to the root.
UIManagement::UIWindows::Factory::WindowTemplate RegisterTutorialWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<TutorialWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows

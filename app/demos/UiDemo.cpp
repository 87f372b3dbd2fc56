/*
 * Lays out a gallery of the game's interface parts on one canvas, from the top down: a header, a
 * card of buttons, one of icons, one of settings and a scrolling list that takes the height left
 * over. The build functions place their parts below a running top offset and put those that matter
 * later into a shared GalleryParts. Build copies that struct into the controller at the end. The
 * controller then subscribes to two buttons, logs the screen positions of chosen parts once, and
 * recolours and counts on each tap.
 */
#include "app/demos/UiDemo.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/CardBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/ProgressBarBuilder.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/Look/ScrollListBuilder.h"
#include "game/Content/Look/SliderBuilder.h"
#include "game/Content/Look/ToggleRowBuilder.h"
#include "game/Content/Look/UiRect.h"

#include <cstdio>
#include <string>

namespace Demos {

namespace {

using namespace Content::Look;
namespace Metrics = LookMetrics;
namespace Sprites = LookSprites;

constexpr int ListRows = 50;
constexpr int IconColumns = 10;
// The header is as high as the close button, which fills it from top to bottom.
constexpr float HeaderHeight = Metrics::CloseButtonSize;
constexpr float IconCell = 92.0F;
// Smaller than its cell by 16 units, which is the space left between two rows of icons.
constexpr float GalleryIcon = 76.0F;

// Columns of a band: column of columns, across the parent's width with a gap between them, top units below
// its top edge.
void PlaceCell(Engine::RectTransform& rect, int column, int columns, float top, float height) {
    // Column 1 of 3 is anchored from 1/3 to 2/3 of the width and gives up half a gap on both
    // sides. The outer columns give up half a gap on their inner side only, so the band stays
    // flush with the parent's edges.
    const float left = static_cast<float>(column) / static_cast<float>(columns);
    const float right = static_cast<float>(column + 1) / static_cast<float>(columns);
    rect.SetAnchorMin({left, 1.0F});
    rect.SetAnchorMax({right, 1.0F});
    rect.SetPivot({0.5F, 1.0F});
    // The anchors are on the parent's top edge and y grows upwards, so distances down are
    // negative: with top 100 and height 80, the cell spans -180 to -100.
    rect.SetOffsetMin({column == 0 ? 0.0F : 0.5F * Metrics::Gap, -top - height});
    rect.SetOffsetMax({column == columns - 1 ? 0.0F : -0.5F * Metrics::Gap, -top});
}

// Used for the first label and for each later count, so the two can't differ in form.
std::string TapsText(int taps) {
    return std::string("Taps: ").append(std::to_string(taps));
}

// The parts the gallery's controller watches or reports.
struct GalleryParts {
    // Filled in piece by piece by the build functions. The controller dereferences these parts
    // without checks, so a part that it uses must be set before the struct is copied.
    Engine::Ref<Engine::RectTransform> background;
    CardParts buttonsCard;
    CardParts listCard;
    ButtonParts primary;
    ButtonParts pressed;
    ButtonParts disabled;
    ButtonParts taps;
    ButtonParts close;
    IconParts coin;
    IconParts star;
};

// Counts the taps on the gallery's button, quits on Escape or the close button, and says where things are.
class GalleryController final : public Engine::Component {
public:
    // Assigned right after the component is added. Start reads it, so it counts on running later
    // than that assignment.
    GalleryParts parts;

protected:
    void Start() override {
        _tapped = parts.taps.button->onClick.Subscribe([this] { Tapped(); });
        _closed = parts.close.button->onClick.Subscribe([] { Engine::Application::Quit(); });
        // By now Build has placed all the parts, so their screen rectangles can be read.
        LogProbes();
    }

    void Update() override {
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
            Engine::Application::Quit();
        }
    }

private:
    void Tapped() {
        ++_taps;
        parts.taps.label->text = TapsText(_taps);
        // Odd counts in orange, even ones back in blue: each tap shows.
        const ButtonKind kind = _taps % 2 == 1 ? ButtonKind::Accent : ButtonKind::Secondary;
        // The disabled colours stay the same, but are passed along because the call takes both
        // sets.
        parts.taps.look->SetColors(ButtonBuilder::ColorsOf(kind), ButtonBuilder::DisabledColors());
        Engine::Debug::Log(std::string("gallery-tap ").append(std::to_string(_taps)));
    }

    // Logs one point as a name and two numbers with one decimal, such as "probe coin 120.0 640.5".
    // A line too long for the buffer is cut short, not written past its end.
    static void Probe(const char* name, Engine::Vector2 point) {
        char line[128];
        std::snprintf(line, sizeof line, "probe %s %.1f %.1f", name, point.x, point.y);
        Engine::Debug::Log(line);
    }
    // The numbers are x, y, width and height, where x and y give the lower left corner.
    static void ProbeRect(const char* name, const Engine::Rect& r) {
        char line[160];
        std::snprintf(line, sizeof line, "probe-rect %s %.1f %.1f %.1f %.1f", name, r.x, r.y, r.width,
                      r.height);
        Engine::Debug::Log(line);
    }
    // A point on a button's face clear of its label: a tenth of the way in from the left, half-way up.
    static Engine::Vector2 FacePoint(const ButtonParts& button) {
        // Uses the face's rectangle and not the whole button's. A face at (200, 300) that measures
        // 300 by 100 gives the point (230, 350).
        const Engine::Rect r =
            static_cast<const Engine::RectTransform&>(button.look->face->GetTransform()).ScreenRect();
        return {r.x + 0.1F * r.width, r.y + 0.5F * r.height};
    }

    // Works out a point or rectangle for each part from its place on the screen at this moment; a
    // later change of layout isn't logged again.
    void LogProbes() const {
        const Engine::Rect screen = parts.background->ScreenRect();
        // One inset, taken from the width, serves both directions: 15 units on a screen 1000 wide,
        // in from the left and from the top or bottom edge.
        const float inset = 0.015F * screen.width;
        Probe("background-top", {screen.x + inset, screen.y + screen.height - inset});
        Probe("background-bottom", {screen.x + inset, screen.y + inset});
        const Engine::Rect title =
            static_cast<Engine::RectTransform&>(parts.buttonsCard.title->GetTransform()).ScreenRect();
        // Near the left end of the title's rectangle, half-way up: for one 400 wide, 20 units in.
        Probe("card", {title.x + 0.05F * title.width, title.y + 0.5F * title.height});
        ProbeRect("card-title", title);
        Probe("primary", FacePoint(parts.primary));
        Probe("pressed", FacePoint(parts.pressed));
        Probe("disabled", FacePoint(parts.disabled));
        Probe("taps", FacePoint(parts.taps));
        const Engine::Rect coin = parts.coin.rect->ScreenRect();
        Probe("coin", {coin.x + 0.5F * coin.width, coin.y + 0.5F * coin.height});
        // Below the star's middle: its body, clear of the highlight on its upper half.
        const Engine::Rect star = parts.star.rect->ScreenRect();
        Probe("star", {star.x + 0.5F * star.width, star.y + 0.35F * star.height});
        // The last card, whose edges show whether the gallery fits the window, and the close button in the
        // opposite corner.
        ProbeRect("list-card", parts.listCard.rect->ScreenRect());
        Probe("close", FacePoint(parts.close));
        // Logged after all the probes, so whoever waits for this line has the positions already.
        Engine::Debug::Log("gallery ready");
    }

    int _taps = 0;
    // The tap handler captures this, so the controller itself holds the subscription.
    Engine::Subscription _tapped;
    Engine::Subscription _closed;
};

// Makes the title and the close button in a band of fixed height. Nothing is returned, as Build
// knows that height from the constant.
void BuildHeader(Engine::RectTransform& canvas, float top, GalleryParts& parts) {
    Engine::RectTransform& header = UiRect::Create(canvas, "Header");
    UiRect::TopBand(header, top, HeaderHeight, Metrics::ScreenMargin);
    const Engine::Ref<Engine::Text> title = LabelBuilder::Create(
        header, "Korvane · Три в ряд", TextRole::Title, Engine::TextAlignment::MiddleLeft);
    // The right inset keeps the title clear of the close button: the button's width, equal to the
    // header's height, and one gap.
    UiRect::Fill(static_cast<Engine::RectTransform&>(title->GetTransform()), Metrics::SmallGap, 0.0F,
                 HeaderHeight + Metrics::Gap, 0.0F);
    parts.close = ButtonBuilder::Close(header);
    UiRect::Pin(*parts.close.rect, {1.0F, 0.5F}, {0.0F, 0.0F}, {HeaderHeight, HeaderHeight});
}

// Returns the card's height, without the gap below it, so that the caller can place the next card.
float BuildButtonsCard(Engine::RectTransform& canvas, float top, GalleryParts& parts) {
    // Two rows of buttons with one gap between them; the card's builder turns the body's height
    // into the whole card's.
    const float bodyHeight = 2.0F * Metrics::ButtonHeight + Metrics::Gap;
    const float height = CardBuilder::HeightFor(bodyHeight);
    parts.buttonsCard = CardBuilder::Create(canvas, "Buttons");
    UiRect::TopBand(*parts.buttonsCard.rect, top, height, Metrics::ScreenMargin);
    Engine::RectTransform& body = *parts.buttonsCard.body;

    parts.primary = ButtonBuilder::Primary(body, "Play");
    parts.pressed = ButtonBuilder::Primary(body, "Pressed");
    // This sets how the button looks; nothing is pressing it.
    parts.pressed.look->SetShownPressed(true);
    parts.disabled = ButtonBuilder::Primary(body, "Disabled");
    parts.disabled.button->SetInteractable(false);
    // Refreshed after the button is made inactive, so that its look takes up the new state at
    // once.
    parts.disabled.look->Refresh();
    PlaceCell(*parts.primary.rect, 0, 3, 0.0F, Metrics::ButtonHeight);
    PlaceCell(*parts.pressed.rect, 1, 3, 0.0F, Metrics::ButtonHeight);
    PlaceCell(*parts.disabled.rect, 2, 3, 0.0F, Metrics::ButtonHeight);

    // The second row has two columns where the first has three, so its buttons are wider.
    const float second = Metrics::ButtonHeight + Metrics::Gap;
    // Kept in a local and not in the shared parts, as the controller neither watches nor logs it.
    const ButtonParts shop = ButtonBuilder::Secondary(body, "Shop", Sprites::Coin);
    PlaceCell(*shop.rect, 0, 2, second, Metrics::ButtonHeight);
    parts.taps = ButtonBuilder::Secondary(body, TapsText(0));
    PlaceCell(*parts.taps.rect, 1, 2, second, Metrics::ButtonHeight);
    return height;
}

float BuildIconsCard(Engine::RectTransform& canvas, float top, GalleryParts& parts) {
    // Rounded up, so that a last row that is only partly filled still gets its height: 23 sprites
    // make (23 + 9) / 10 = 3 rows, and 20 make 2.
    const int rows = (static_cast<int>(Sprites::All.size()) + IconColumns - 1) / IconColumns;
    const float bodyHeight = static_cast<float>(rows) * IconCell;
    const float height = CardBuilder::HeightFor(bodyHeight);
    const CardParts card = CardBuilder::Create(canvas, "Icons");
    UiRect::TopBand(*card.rect, top, height, Metrics::ScreenMargin);
    for (std::size_t i = 0; i < Sprites::All.size(); ++i) {
        const std::string_view sprite = Sprites::All[i];
        Engine::RectTransform& cell = UiRect::Create(*card.body, "Cell");
        const int column = static_cast<int>(i) % IconColumns;
        // The integer division gives the row: sprite 23 sits in column 3 of row 2, and its cell
        // starts 184 units down.
        const float cellTop = static_cast<float>(static_cast<int>(i) / IconColumns) * IconCell;
        // A tenth of the card's width per cell, edge to edge: the offsets below add no gap at the
        // sides.
        cell.SetAnchorMin({static_cast<float>(column) / IconColumns, 1.0F});
        cell.SetAnchorMax({static_cast<float>(column + 1) / IconColumns, 1.0F});
        cell.SetPivot({0.5F, 1.0F});
        cell.SetOffsetMin({0.0F, -cellTop - IconCell});
        cell.SetOffsetMax({0.0F, -cellTop});
        // Zero means a plain icon without a number.
        int count = 0;
        if (sprite == Sprites::Coin) {
            count = 250;
        } else if (sprite == Sprites::Star) {
            count = 3;
        } else if (sprite == Sprites::BoosterUndo || sprite == Sprites::BoosterAutoCollect ||
                   sprite == Sprites::BoosterShuffle) {
            count = 3;
        }
        const IconParts icon =
            count > 0 ? IconBuilder::WithCount(cell, sprite, count) : IconBuilder::Create(cell, sprite);
        icon.rect->SetSizeDelta({GalleryIcon, GalleryIcon});
        // LogProbes reads the coin and the star, so both have to be among the sprites listed in
        // Sprites::All.
        if (sprite == Sprites::Coin) {
            parts.coin = icon;
        } else if (sprite == Sprites::Star) {
            parts.star = icon;
        }
    }
    return height;
}

// Takes no shared parts, as the controller uses nothing from this card. The two rows hold a pair
// of toggles, then a slider beside a progress bar.
float BuildSettingsCard(Engine::RectTransform& canvas, float top) {
    // The slider's knob is the tallest thing in the second row and sets its height.
    const float barRow = Metrics::SliderKnobSize;
    const float bodyHeight = Metrics::RowHeight + Metrics::Gap + barRow;
    const float height = CardBuilder::HeightFor(bodyHeight);
    const CardParts card = CardBuilder::Create(canvas, "Settings");
    UiRect::TopBand(*card.rect, top, height, Metrics::ScreenMargin);
    Engine::RectTransform& body = *card.body;

    const ToggleRowParts sound = ToggleRowBuilder::Create(body, "Sound", true);
    PlaceCell(*sound.rect, 0, 2, 0.0F, Metrics::RowHeight);
    const ToggleRowParts music = ToggleRowBuilder::Create(body, "Музыка", false);
    PlaceCell(*music.rect, 1, 2, 0.0F, Metrics::RowHeight);

    const float second = Metrics::RowHeight + Metrics::Gap;
    const SliderParts volume = SliderBuilder::Create(body, 0.0F, 1.0F, 0.65F);
    PlaceCell(*volume.rect, 0, 2, second, barRow);
    const ProgressBarParts progress = ProgressBarBuilder::Create(body, 0.7F, "7/10");
    // The bar is thinner than the slider's touch area: centred on the same line.
    PlaceCell(*progress.rect, 1, 2, second + 0.5F * (barRow - Metrics::BarHeight), Metrics::BarHeight);
    return height;
}

void AddListRow(const ScrollListParts& list, int number) {
    Engine::RectTransform& row = ScrollListBuilder::AddRow(list, Metrics::ListRowHeight);
    auto& panel = row.GetGameObject().AddComponent<Engine::Image>();
    panel.color = LookPalette::Row;
    // Half the height as radius rounds the row's ends into half circles.
    panel.cornerRadius = 0.5F * Metrics::ListRowHeight;
    panel.outlineWidth = Metrics::TrackOutlineWidth;
    panel.outlineColor = LookPalette::RowOutline;
    // The row's panel takes no pointer hits, so it doesn't stand between the pointer and the list.
    panel.raycastTarget = false;

    // Leaves a small gap above and below the icon.
    const float icon = Metrics::ListRowHeight - 2.0F * Metrics::SmallGap;
    // Rows 3, 6, 9 and so on show a lock and the others a star, so both icons appear among the
    // first rows.
    const IconParts star = IconBuilder::Create(row, number % 3 == 0 ? Sprites::Lock : Sprites::Star);
    UiRect::Pin(*star.rect, {0.0F, 0.5F}, {Metrics::Gap, 0.0F}, {icon, icon});
    const std::string index = std::to_string(number);
    const auto english = LabelBuilder::Create(row, std::string("Level ").append(index), TextRole::Heading,
                                              Engine::TextAlignment::MiddleLeft);
    // Size and maximum are both set, so that the heading role is shown at the body's size.
    english->fontSize = Metrics::BodySize;
    english->maxSize = Metrics::BodySize;
    // Both fill the row, one aligned left and one right: short texts never meet.
    const float textLeft = 2.0F * Metrics::Gap + icon;
    UiRect::Fill(static_cast<Engine::RectTransform&>(english->GetTransform()), textLeft, 0.0F,
                 2.0F * Metrics::Gap, 0.0F);
    const auto russian = LabelBuilder::Create(row, std::string("Уровень ").append(index), TextRole::Caption,
                                              Engine::TextAlignment::MiddleRight);
    UiRect::Fill(static_cast<Engine::RectTransform&>(russian->GetTransform()), textLeft, 0.0F,
                 2.0F * Metrics::Gap, 0.0F);
}

// Stretches from the given top down to the screen's margin, so it has to be the last card, and it
// returns its parts in place of a height.
CardParts BuildListCard(Engine::RectTransform& canvas, float top) {
    const CardParts card = CardBuilder::Create(canvas, "Levels · Уровни");
    UiRect::Fill(*card.rect, Metrics::ScreenMargin, Metrics::ScreenMargin, Metrics::ScreenMargin, top);
    const ScrollListParts list = ScrollListBuilder::Create(*card.body);
    // Counted from 1, as the number is shown in the row's texts.
    for (int i = 1; i <= ListRows; ++i) {
        AddListRow(list, i);
    }
    return card;
}

} // namespace

void UiDemo::Register(Engine::Scenes& scenes) {
    scenes.Register(std::string(SceneName), &UiDemo::Build);
}

void UiDemo::Build() {
    Engine::RectTransform& canvas = ScreenBuilder::Canvas("Gallery");
    ScreenBuilder::EnsureEventSystem();
    GalleryParts parts;
    parts.background = static_cast<Engine::RectTransform&>(ScreenBuilder::Background(canvas)->GetTransform());

    // The distance from the canvas's top to the next part. Each step adds the height just used and
    // a gap, so the order of the calls is the order on the screen.
    float top = Metrics::ScreenMargin;
    BuildHeader(canvas, top, parts);
    top += HeaderHeight + Metrics::Gap;
    top += BuildButtonsCard(canvas, top, parts) + Metrics::Gap;
    top += BuildIconsCard(canvas, top, parts) + Metrics::Gap;
    top += BuildSettingsCard(canvas, top) + Metrics::Gap;
    parts.listCard = BuildListCard(canvas, top);

    // The struct is copied here: parts set after this line wouldn't reach the controller.
    canvas.GetGameObject().AddComponent<GalleryController>().parts = parts;
}

} // namespace Demos

/*
 * Builds the look's buttons, badge, toggle rows, slider and scroll list on a headless canvas and
 * checks their geometry, colours and answers to pointer input. A test creates a piece, steps a
 * frame so that layout and state catch up, injects input and reads the result from the parts the
 * builder returned. Sizes given to the builders are canvas units while screen rectangles are
 * pixels, which is why expected lengths are often multiplied by 0.5.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/CountBadge.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/Look/ScrollListBuilder.h"
#include "game/Content/Look/SliderBuilder.h"
#include "game/Content/Look/ToggleRowBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "tests/support/HeadlessApp.h"

#include <gtest/gtest.h>

namespace {

using namespace Content::Look;
namespace Metrics = LookMetrics;

// The look's pieces on a 540x960 screen: the 1080x1920 canvas at half size, so a unit is half a pixel.
class LookBuilders : public TestSupport::HeadlessAppTest {
protected:
    // The base class has started the app by the time the canvas is made. The event system is
    // needed for injected pointer input to reach the widgets.
    LookBuilders() : canvas(ScreenBuilder::Canvas("canvas")) { ScreenBuilder::EnsureEventSystem(); }

    // In screen pixels, with y growing upwards: a rectangle's y is its bottom edge.
    static Engine::Vector2 Centre(const Engine::RectTransform& rect) {
        const Engine::Rect r = rect.ScreenRect();
        return {r.x + 0.5F * r.width, r.y + 0.5F * r.height};
    }
    // The cast is unchecked, so the component must sit on a UI object.
    static const Engine::RectTransform& RectOf(const Engine::Component& component) {
        return static_cast<const Engine::RectTransform&>(component.GetTransform());
    }
    // The pointer is moved before the button goes down, so the press lands at the given point. It
    // stays held until Release, which lets tests look at the pressed state.
    void Press(Engine::Vector2 at) {
        platform->InjectPointerMove(at);
        platform->InjectButton(0, true);
        Step();
    }
    void Release() {
        platform->InjectButton(0, false);
        Step();
    }

    Engine::RectTransform& canvas;
};

TEST_F(LookBuilders, AButtonSinksWhilePressedAndClicksOnRelease) {
    const ButtonParts parts = ButtonBuilder::Primary(canvas, "Play", LookSprites::Play);
    int clicks = 0;
    const auto subscription = parts.button->onClick.Subscribe([&] { ++clicks; });
    Step();
    // Position and colour are copied while at rest, because the press changes the very same face
    // object.
    const Engine::Rect resting = RectOf(*parts.look->face).ScreenRect();
    const Engine::Color restingTop = *parts.look->face->gradientTop;
    // Near the bottom edge, on the lip: the whole button takes the press, not only its face.
    const Engine::Rect whole = parts.rect->ScreenRect();
    // Two pixels above the bottom edge, which is four canvas units.
    const Engine::Vector2 onLip{whole.x + 0.5F * whole.width, whole.y + 2.0F};

    Press(onLip);
    EXPECT_EQ(parts.look->State(), ButtonState::Pressed);
    const Engine::Rect pressed = RectOf(*parts.look->face).ScreenRect();
    // The press depth is in canvas units, so half of it is seen in pixels: a depth of 8 would move
    // the face by 4.
    EXPECT_FLOAT_EQ(resting.y - pressed.y, 0.5F * Metrics::ButtonPressDepth) << "the face goes down";
    EXPECT_FLOAT_EQ(pressed.height, resting.height) << "and keeps its size";
    EXPECT_LT(parts.look->face->gradientTop->g, restingTop.g) << "and darkens";
    EXPECT_EQ(clicks, 0);

    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(parts.look->State(), ButtonState::Normal);
    EXPECT_FLOAT_EQ(RectOf(*parts.look->face).ScreenRect().y, resting.y);
    EXPECT_EQ(*parts.look->face->gradientTop, restingTop);
}

TEST_F(LookBuilders, AButtonIsGreyAndDeadWhileItOrAGroupAboveItIsNotInteractable) {
    const ButtonParts parts = ButtonBuilder::Secondary(canvas, "Shop", LookSprites::Coin);
    int clicks = 0;
    const auto subscription = parts.button->onClick.Subscribe([&] { ++clicks; });
    Step();
    const Engine::Vector2 centre = Centre(*parts.rect);

    // The look picks up the change during the following frame, so each switch of interactability
    // is followed by a step before its state is read.
    parts.button->SetInteractable(false);
    Step();
    EXPECT_EQ(parts.look->State(), ButtonState::Disabled);
    EXPECT_EQ(parts.look->face->color, LookPalette::DisabledBottom);
    EXPECT_EQ(parts.label->color, LookPalette::DisabledLabel);
    EXPECT_EQ(parts.icon->color, LookPalette::DisabledSprite);
    Press(centre);
    EXPECT_EQ(parts.look->State(), ButtonState::Disabled) << "a press does not make it look pressed";
    Release();
    EXPECT_EQ(clicks, 0);

    // The button itself is switched back on while its group goes off, so what keeps it grey now
    // can only be the group.
    parts.button->SetInteractable(true);
    parts.canvasGroup->interactable = false; // as the game's button does
    Step();
    EXPECT_EQ(parts.look->State(), ButtonState::Disabled);
    parts.canvasGroup->interactable = true;
    Step();
    EXPECT_EQ(parts.look->State(), ButtonState::Normal);
    // The colours must return as well as the state, or a button enabled again would still look
    // dead.
    EXPECT_EQ(parts.look->face->color, LookPalette::SecondaryBottom);
    EXPECT_EQ(parts.icon->color, Engine::Color::White());
}

TEST_F(LookBuilders, ACountBadgeWidensWithItsDigitsAndIsRoundForOne) {
    const IconParts icon = IconBuilder::WithCount(canvas, LookSprites::Coin, 3);
    const float round = icon.badge->rect->SizeDelta().x;
    // A single digit makes the badge as wide as it is high, which is a circle.
    EXPECT_FLOAT_EQ(round, Metrics::BadgeHeight);
    icon.badge->SetCount(1250);
    EXPECT_EQ(icon.badge->text->text, "1250");
    EXPECT_GT(icon.badge->rect->SizeDelta().x, round);
    // The padding counts twice, once for each side of the text.
    EXPECT_GE(icon.badge->rect->SizeDelta().x,
              icon.badge->text->PreferredWidth() + 2.0F * Metrics::BadgePadding);
    // Going back to one digit shows that the width is worked out anew and does not merely grow. No
    // frame is stepped in between, so SetCount has to resize the badge at once.
    icon.badge->SetCount(7);
    EXPECT_FLOAT_EQ(icon.badge->rect->SizeDelta().x, round);
}

TEST_F(LookBuilders, AToggleRowStartsAsToldAndFlipsOnATapAnywhereOnIt) {
    // Both starting values are tried, so a row that ignores its argument fails one of the rounds.
    for (const bool startOn : {false, true}) {
        const ToggleRowParts row = ToggleRowBuilder::Create(canvas, "Sound", startOn);
        UiRect::Pin(*row.rect, {0.5F, 0.5F}, {0.0F, 0.0F}, {900.0F, Metrics::RowHeight});
        Step();
        EXPECT_EQ(row.toggle->IsOn(), startOn);
        EXPECT_EQ(row.toggle->graphic->GetGameObject().ActiveInHierarchy(), startOn)
            << "starting " << startOn;

        // On the label, far from the switch.
        const Engine::Rect r = row.rect->ScreenRect();
        // Ten pixels in from the left end and halfway up the row.
        platform->InjectTap({r.x + 10.0F, r.y + 0.5F * r.height});
        Step(2);
        EXPECT_EQ(row.toggle->IsOn(), !startOn);
        EXPECT_EQ(row.toggle->graphic->GetGameObject().ActiveInHierarchy(), !startOn);
        // The next round puts its row at the same place, so this one is hidden to keep it from
        // competing for the tap.
        row.rect->GetGameObject().SetActive(false);
    }
}

TEST_F(LookBuilders, ASlidersKnobFollowsItsValueAndPresses) {
    const SliderParts slider = SliderBuilder::Create(canvas, 0.0F, 10.0F, 5.0F);
    UiRect::Pin(*slider.rect, {0.5F, 0.5F}, {0.0F, 0.0F}, {800.0F, Metrics::SliderKnobSize});
    Step();
    const Engine::Rect track = slider.rect->ScreenRect();
    // 5 on a scale of 0 to 10 is the middle of the track.
    EXPECT_NEAR(Centre(RectOf(*slider.knob)).x, track.x + 0.5F * track.width, 0.01F);
    slider.slider->SetValue(10.0F);
    Step();
    // It is the knob's centre that reaches the end of the track, so half the knob stands out
    // beyond it.
    EXPECT_NEAR(Centre(RectOf(*slider.knob)).x, track.x + track.width, 0.01F);
    EXPECT_FLOAT_EQ(slider.fill->fillAmount, 1.0F);

    // A tap a quarter of the way along must set the value to 2.5, a quarter of the range, and
    // bring the knob under the finger.
    platform->InjectTap({track.x + 0.25F * track.width, track.y + 0.5F * track.height});
    Step(2);
    EXPECT_NEAR(slider.slider->Value(), 2.5F, 0.01F);
    EXPECT_NEAR(Centre(RectOf(*slider.knob)).x, track.x + 0.25F * track.width, 0.01F);
}

TEST_F(LookBuilders, AScrollListStacksItsRowsAndScrollsToTheLast) {
    const ScrollListParts list = ScrollListBuilder::Create(canvas);
    // The viewport is 500 units high and ten rows of 100 need 1000 before any gap, so the list
    // must scroll.
    UiRect::Pin(*list.viewport, {0.5F, 0.5F}, {0.0F, 0.0F}, {800.0F, 500.0F});
    std::vector<Engine::RectTransform*> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(&ScrollListBuilder::AddRow(list, 100.0F));
    }
    Step();
    // Ten rows have nine gaps between them, with none before the first or after the last. GetRect
    // is in canvas units, so nothing is halved here.
    EXPECT_FLOAT_EQ(list.content->GetRect().height, 10 * 100.0F + 9 * Metrics::SmallGap);
    const Engine::Rect viewport = list.viewport->ScreenRect();
    EXPECT_FLOAT_EQ(rows[0]->ScreenRect().y + rows[0]->ScreenRect().height, viewport.y + viewport.height)
        << "the first row at the top";
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Engine::Rect above = rows[i - 1]->ScreenRect();
        const Engine::Rect row = rows[i]->ScreenRect();
        // With y upwards, above.y is the bottom of the upper row and row.y + row.height the top of
        // the lower one, so the difference is the gap in pixels.
        EXPECT_FLOAT_EQ(above.y - (row.y + row.height), 0.5F * Metrics::SmallGap) << "row " << i;
        EXPECT_FLOAT_EQ(row.width, viewport.width);
    }

    // 0 is the bottom of the list and 1 its top.
    list.scroll->SetVerticalNormalizedPosition(0.0F);
    Step();
    EXPECT_NEAR(rows.back()->ScreenRect().y, viewport.y, 0.01F) << "the last row at the bottom";
}

} // namespace

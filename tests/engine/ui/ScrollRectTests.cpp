#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderList.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;

// A list of 50 rows of 100 units in an 800x1000 viewport: it scrolls 4000 units. On the 540x960 screen a
// unit is half a pixel, so the viewport spans x 70..470 and y 230..730 in pixels.
class ScrollList : public TestSupport::UiTest {
protected:
    static constexpr int Rows = 50;
    static constexpr float RowHeight = 100.0F;

    ScrollList() {
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        auto& canvas = MakeCanvas();
        auto& viewport = MakeRect(canvas, "viewport");
        viewport.SetSizeDelta({800, 1000});
        viewport.GetGameObject().AddComponent<Engine::Image>();
        viewport.GetGameObject().AddComponent<Engine::RectMask>();
        auto& content = MakeRect(viewport, "content");
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetSizeDelta({0, Rows * RowHeight});
        for (int i = 0; i < Rows; ++i) {
            auto& row = MakeRect(content, "row" + std::to_string(i));
            row.SetAnchorMin({0, 1});
            row.SetAnchorMax({1, 1});
            row.SetPivot({0.5F, 1.0F});
            row.SetSizeDelta({0, RowHeight});
            row.SetAnchoredPosition({0, -RowHeight * static_cast<float>(i)});
            row.GetGameObject().AddComponent<Engine::Image>();
            auto& button = row.GetGameObject().AddComponent<Engine::Button>();
            subscriptions.push_back(button.onClick.Subscribe([this, i] { clicked.push_back(i); }));
        }
        scroll = &viewport.GetGameObject().AddComponent<Engine::ScrollRect>();
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        changes = scroll->onValueChanged.Subscribe([this](Vector2 value) { heard.push_back(value.y); });
        Step();
    }

    void Press(Vector2 at) {
        platform->InjectPointerMove(at);
        platform->InjectButton(0, true);
        Step();
    }
    void MoveTo(Vector2 at) {
        platform->InjectPointerMove(at);
        Step();
    }
    void Release() {
        platform->InjectButton(0, false);
        Step();
    }

    [[nodiscard]] Engine::RectTransform& Row(int i) const {
        return static_cast<Engine::RectTransform&>(scroll->Content()->GetChild(static_cast<std::size_t>(i)));
    }
    // Whether the frame's render list holds a quad over the rect (each row draws one over its own).
    static bool Drawn(const Engine::RenderList& list, const Engine::RectTransform& rect) {
        const Engine::Rect place = rect.ScreenRect();
        return std::any_of(list.overlay.Quads().begin(), list.overlay.Quads().end(),
                           [&place](const Engine::Quad2D& quad) { return quad.rect == place; });
    }
    // The rows under the content that the frame draws.
    std::vector<int> DrawnRows() {
        Engine::RenderList list;
        Engine::BuildRenderList(World(), 540, 960, list);
        std::vector<int> drawn;
        for (int i = 0; i < static_cast<int>(scroll->Content()->ChildCount()); ++i) {
            if (Drawn(list, Row(i))) {
                drawn.push_back(i);
            }
        }
        return drawn;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> rows;
        for (int i = first; i <= last; ++i) {
            rows.push_back(i);
        }
        return rows;
    }

    Engine::ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
    std::vector<float> heard;
    std::vector<Engine::Subscription> subscriptions;
    Engine::Subscription changes;
};

TEST_F(ScrollList, ADragMovesTheContentWithThePointerAndStopsAtBothEnds) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0F) << "the first rows show";
    scroll->SetInertia(false);
    Press({270, 480});
    MoveTo({270, 500}); // past the drag threshold: the list takes the press
    MoveTo({270, 600});
    EXPECT_NEAR(scroll->ScrollOffset(), 200.0F, 1e-3F)
        << "100 pixels up from where the drag began are 200 units";
    MoveTo({270, 5000});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 4000.0F);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0F);
    MoveTo({270, -5000});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.0F);
    Release();
    EXPECT_TRUE(clicked.empty()) << "a drag over a row is not a click on it";
    ASSERT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), 1.0F);

    scroll->SetVerticalNormalizedPosition(0.25F);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 3000.0F);
    EXPECT_FLOAT_EQ(heard.back(), 0.25F);
    scroll->SetVerticalNormalizedPosition(7.0F);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.0F) << "a position past the ends is clamped";

    // Content shorter than the viewport does not move at all.
    scroll->Content()->SetSizeDelta({0, 600});
    scroll->SetVerticalNormalizedPosition(0.0F);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.0F);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0F);
}

TEST_F(ScrollList, AFlickGlidesOnUnscaledTimeSlowsDownAndEndsAtTheEdge) {
    Engine::Time::SetTimeScale(0.0F); // a paused game still scrolls its lists
    Press({270, 300});
    for (int y = 320; y <= 420; y += 20) {
        MoveTo({270, static_cast<float>(y)});
    }
    Release();
    const float released = scroll->ScrollOffset();
    const float speed = scroll->Velocity();
    EXPECT_GT(speed, 1000.0F) << "20 pixels a frame are 2400 units a second";
    Step(10);
    EXPECT_GT(scroll->ScrollOffset(), released) << "the list glides on after the finger lifts";
    EXPECT_LT(scroll->Velocity(), speed) << "and slows down";
    Step(600);
    EXPECT_FLOAT_EQ(scroll->Velocity(), 0.0F);
    const float rest = scroll->ScrollOffset();
    EXPECT_LE(rest, 4000.0F);

    // A hard flick towards the top ends exactly there.
    Press({270, 700});
    for (int y = 650; y >= 250; y -= 100) {
        MoveTo({270, static_cast<float>(y)});
    }
    Release();
    Step(600);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.0F);
    EXPECT_FLOAT_EQ(scroll->Velocity(), 0.0F);
}

TEST_F(ScrollList, RowsClippedByTheViewportAreNotThereForThePointer) {
    // Row 5 lies from 500 to 600 units below the content's top: y 230 - 0..50 pixels, below the viewport.
    EXPECT_EQ(Engine::EventSystem::RaycastAt({270, 210}), nullptr);
    platform->InjectTap({270, 210});
    Step(2);
    EXPECT_TRUE(clicked.empty());

    platform->InjectTap({270, 730 - 75}); // inside row 1
    Step(2);
    EXPECT_EQ(clicked, (std::vector<int>{1}));
}

TEST_F(ScrollList, TheWheelScrollsTheListUnderThePointerWhileInputIsOpen) {
    platform->InjectPointerMove({270, 480});
    platform->InjectScroll({0, -2}); // two notches towards the player: further down the list
    Step();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 2 * Engine::ScrollRect::DefaultScrollSensitivity);
    platform->InjectScroll({0, 5});
    Step();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.0F);

    platform->InjectPointerMove({20, 20});
    platform->InjectScroll({0, -1});
    Step();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.0F) << "the pointer is off the list";

    platform->InjectPointerMove({270, 480});
    Engine::EventSystem::Current()->SetEnabled(false);
    platform->InjectScroll({0, -1});
    Step();
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.0F) << "locked input scrolls nothing";
}

TEST_F(ScrollList, RowsOutsideTheViewportAreLeftOutOfTheFrameWhileTheirLayoutStaysExact) {
    scroll->SetCullingMargin(0.0F);
    struct Case {
        float offset; // units scrolled down
        int first;    // the rows that show some of themselves
        int last;
    };
    // The viewport is 1000 units high; a row that only touches its edge still counts.
    const Case cases[] = {{0.0F, 0, 10}, {1250.0F, 12, 22}, {4000.0F, 39, 49}, {0.0F, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        scroll->SetVerticalNormalizedPosition(1.0F - c.offset / 4000.0F);
        EXPECT_EQ(DrawnRows(), Range(c.first, c.last));
        // Culled or not, every row is laid out where the list puts it: row i's top is i rows below the
        // content's top, which stands offset units above the viewport's top (y 730 pixels, half a pixel a
        // unit).
        for (const int i : {0, c.first, c.last, 49}) {
            const Engine::Rect place = Row(i).ScreenRect();
            EXPECT_NEAR(place.y + place.height,
                        730.0F - 0.5F * (RowHeight * static_cast<float>(i) - c.offset), 1e-2F)
                << "row " << i;
        }
    }

    scroll->SetCullingMargin(150.0F);
    scroll->SetVerticalNormalizedPosition(1.0F - 1250.0F / 4000.0F);
    EXPECT_EQ(DrawnRows(), Range(10, 24)) << "the margin reaches a row and a half further on either side";
}

// What becomes of culled rows when the list lets go of them: each comes back into the frame (or is simply
// gone), and nothing reaches a destroyed row.
TEST_F(ScrollList, CulledRowsAreDrawnAgainWhenTheListLetsGoOfThem) {
    scroll->SetCullingMargin(0.0F);
    ASSERT_EQ(DrawnRows(), Range(0, 10));
    Engine::RectTransform& moved = Row(30);
    ASSERT_TRUE(moved.IsDrawCulled());
    // Out of the list, next to the viewport: an ordinary rect again, drawn where it now is.
    moved.SetParent(scroll->Content()->Parent()->Parent(), false);
    moved.SetAnchoredPosition({0.0F, 0.0F});
    EXPECT_EQ(DrawnRows(), Range(0, 10));
    EXPECT_FALSE(moved.IsDrawCulled());
    Engine::RenderList frame;
    Engine::BuildRenderList(World(), 540, 960, frame);
    EXPECT_TRUE(Drawn(frame, moved));

    // A culled row destroyed: the list lets go of it.
    Engine::Destroy(Row(35).GetGameObject());
    Step();
    EXPECT_EQ(DrawnRows(), Range(0, 10));

    // 48 rows are left. Disabled, the list draws them all; enabled again, it culls again.
    scroll->SetEnabled(false);
    Step();
    EXPECT_EQ(DrawnRows(), Range(0, 47));
    scroll->SetEnabled(true);
    Step();
    EXPECT_EQ(DrawnRows(), Range(0, 10));

    // The list destroyed, and then the content with it: no row stays culled, and nothing is reached after.
    Engine::Destroy(*scroll);
    Step();
    const Engine::Ref<Engine::RectTransform> content =
        static_cast<Engine::RectTransform&>(moved.Parent()->GetChild(0).GetChild(0));
    EXPECT_EQ(content->ChildCount(), 48U);
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        EXPECT_FALSE(content->GetChild(i).IsDrawCulled()) << "row " << i;
    }
    Engine::Destroy(content->GetGameObject());
    Step();
    Engine::RenderList list;
    Engine::BuildRenderList(World(), 540, 960, list);
}

} // namespace

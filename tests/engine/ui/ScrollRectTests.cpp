#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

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

} // namespace

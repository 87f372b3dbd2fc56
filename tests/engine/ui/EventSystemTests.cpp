/*
 * Feeds pointer input to the platform, steps the app and checks which object the event system
 * picks and how buttons, toggles and sliders react. Panels are placed in canvas units from the
 * screen's centre, while pointer positions are in pixels, so an offset is halved on its way from
 * one to the other. Input takes effect only when frames are stepped, whereas raycasts can be asked
 * for directly.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using Engine::GameObject;

// A 540x960 screen shows the 1080x1920 canvas at half size: a rect of 200 units is 100 pixels.
class UiEvents : public TestSupport::UiTest {
protected:
    // Runs before the test body, so an event system is there when the first canvas is made.
    UiEvents() { Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>(); }

    // Makes a 200 x 200 unit panel. The Image is what the raycast hits and what a button tints.
    GameObject& Panel(Engine::RectTransform& canvas, const char* name, Engine::Vector2 at) {
        auto& rect = MakeRect(canvas, name);
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta({200, 200});
        rect.GetGameObject().AddComponent<Engine::Image>();
        return rect.GetGameObject();
    }
    // Steps the frames itself, so callers can check the outcome straight after it.
    void Tap(Engine::Vector2 screen) {
        platform->InjectTap(screen);
        Step(2);
    }
};

// In pixels, below spans x 220 to 320 and above, moved by 50 units, spans 245 to 345. So x = 310
// lies in both and x = 230 only in below.
TEST_F(UiEvents, TheTopmostTargetTakesThePointerAndGroupsCanLetItThrough) {
    auto& canvas = MakeCanvas();
    GameObject& below = Panel(canvas, "below", {0, 0});
    GameObject& above = Panel(canvas, "above", {50, 0});
    Step();
    const Engine::Vector2 overlap{270 + 40, 480};
    EXPECT_EQ(Engine::EventSystem::RaycastAt(overlap), &above) << "the later sibling is drawn on top";
    EXPECT_EQ(Engine::EventSystem::RaycastAt({270 - 40, 480}), &below);
    EXPECT_EQ(Engine::EventSystem::RaycastAt({20, 20}), nullptr);

    above.AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(Engine::EventSystem::RaycastAt(overlap), &below);
    // Now neither panel takes the pointer, one through its group and the other through its own
    // flag.
    below.GetComponent<Engine::Image>()->raycastTarget = false;
    EXPECT_EQ(Engine::EventSystem::RaycastAt(overlap), nullptr);

    auto& overlay = MakeCanvas("overlay", 5);
    GameObject& popup = Panel(overlay, "popup", {0, 0});
    // This canvas is made after the overlay but has a lower sorting order, so the popup wins only
    // if the order counts for more than the age.
    auto& first = MakeCanvas("first", 0);
    Panel(first, "late", {0, 0});
    EXPECT_EQ(Engine::EventSystem::RaycastAt({270, 480}), &popup) << "a higher sorting order is above";
}

TEST_F(UiEvents, AButtonIsClickedByAPressAndAReleaseOnItWhileInputIsOpen) {
    auto& canvas = MakeCanvas();
    GameObject& object = Panel(canvas, "button", {0, 0});
    auto& button = object.AddComponent<Engine::Button>();
    int clicks = 0;
    const auto subscription = button.onClick.Subscribe([&] { ++clicks; });
    Step();
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Engine::EventSystem::Current()->IsPointerOverGameObject());

    Engine::EventSystem::Current()->SetEnabled(false); // the touch locker
    // A tap made while the system is off must be lost, not saved up: the count is still 1 after it
    // is enabled again.
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    Engine::EventSystem::Current()->SetEnabled(true);

    button.SetInteractable(false);
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(object.GetComponent<Engine::Image>()->tint, button.disabledColor);
    button.SetInteractable(true);

    // Pressed on the button, released elsewhere: no click.
    platform->InjectPointerMove({270, 480});
    platform->InjectButton(0, true);
    Step();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(object.GetComponent<Engine::Image>()->tint, button.pressedColor);
    EXPECT_EQ(object.GetComponent<Engine::Image>()->color, Engine::Color::White()) << "its own colour stays";
    // The move and the release arrive in the same frame, so the release must be judged at the new
    // position.
    platform->InjectPointerMove({20, 20});
    platform->InjectButton(0, false);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsPressed());
}

} // namespace

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

// The toggle starts switched on, so the first tap turns it off and reports false. The slider maps
// the pointer's share of the bar's width to its range: 100 of 400 pixels gives 2.5, and 360 gives
// 9.
TEST_F(UiEvents, ATapFlipsAToggleAndADragMovesASlider) {
    auto& canvas = MakeCanvas();
    GameObject& switchObject = Panel(canvas, "sound", {0, 300});
    auto& toggle = switchObject.AddComponent<Engine::Toggle>();
    std::vector<bool> heard;
    const auto onToggle = toggle.onValueChanged.Subscribe([&](bool on) { heard.push_back(on); });
    Step();
    Tap({270, 480 + 150});
    EXPECT_FALSE(toggle.IsOn());
    // The second argument turns off the notification, so heard still holds only the tap.
    toggle.SetIsOn(true, false); // showing a stored setting says nothing
    EXPECT_EQ(heard, (std::vector<bool>{false}));

    auto& bar = MakeRect(canvas, "volume");
    bar.SetSizeDelta({800, 80}); // 400 x 40 pixels, from x = 70 to 470
    bar.GetGameObject().AddComponent<Engine::Image>();
    auto& slider = bar.GetGameObject().AddComponent<Engine::Slider>();
    slider.maxValue = 10.0F;
    slider.wholeNumbers = true;
    Step();
    platform->InjectPointerMove({70 + 100, 480});
    platform->InjectButton(0, true);
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 3.0F) << "a press sets the value where it lands (2.5 rounds up)";
    platform->InjectPointerMove({70 + 360, 480});
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 9.0F) << "and a drag follows the pointer";
    // This is past the bar and the screen, yet the drag goes on because the button is still held.
    platform->InjectPointerMove({900, 480});
    Step();
    EXPECT_FLOAT_EQ(slider.Value(), 10.0F) << "kept within its range";
    platform->InjectButton(0, false);
    Step();
}

} // namespace

/*
 * Feeds hand-built SDL events to a translator and checks the engine events that come out: pointer,
 * touches, buttons, wheel, keys, focus, quit and acceleration. The small builders fill just the
 * SDL fields a test needs and leave the rest zero. The fixture's Frame plays one frame: it opens
 * it, translates the events in order and closes it. The translator lives as long as one test, so
 * fingers, the shake and the last sensor reading carry over from one Frame call to the next, and
 * the order of those calls matters.
 */
#include "engine/platform/sdl/SdlEventTranslator.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::KeyCode;
using Engine::PlatformEvents;
using Engine::SdlEventTranslator;
using Engine::TouchPhase;
using Engine::Vector2;
using Engine::Vector3;

// Window size first, then drawable size. Here they are equal, so a conversion only turns the y
// axis over.
constexpr SdlEventTranslator::Geometry Portrait{540, 960, 540, 960};
// A high-DPI screen: twice as many pixels as window coordinates.
constexpr SdlEventTranslator::Geometry Retina{270, 480, 540, 960};

// Symbol and scancode are set apart, so a case can give one and leave the other unknown.
SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    return event;
}

// `which` tells a real mouse (0 here) from the one SDL makes up for a finger, SDL_TOUCH_MOUSEID. x
// and y are window coordinates from the top left.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// x and y are fractions of the window, 0 to 1 from the top left, not pixels. The default device
// stands for a real touch screen; SDL_MOUSE_TOUCHID marks a touch made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

SDL_Event Of(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// Values are in SDL's unit, metres per second squared.
SDL_Event Sensor(SDL_SensorID sensor, float x, float y, float z) {
    SDL_Event event{};
    event.type = SDL_SENSORUPDATE;
    event.sensor.which = sensor;
    event.sensor.data[0] = x;
    event.sensor.data[1] = y;
    event.sensor.data[2] = z;
    return event;
}

class Translator : public ::testing::Test {
protected:
    // One frame: the events in order, as the platform hands them over.
    PlatformEvents Frame(const std::vector<SDL_Event>& sdlEvents) {
        PlatformEvents events;
        translator.BeginFrame();
        for (const SDL_Event& event : sdlEvents) {
            translator.Translate(event, events);
        }
        // Translate never runs in an empty frame, so what such a frame reports, like the empty
        // touch list or the later jolts of a shake, is filled in here.
        translator.EndFrame(events);
        return events;
    }

    // Shared by the frames of one test; gtest builds a new fixture, and so a new translator, for
    // the next test.
    SdlEventTranslator translator;
};

TEST_F(Translator, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        SdlEventTranslator::Geometry geometry;
        Vector2 window;
        Vector2 screen;
    };
    // Retina doubles both axes: window (135, 120) becomes x = 135 * 2 = 270 and y = 960 - 120 * 2
    // = 720. Each pair is checked in both directions.
    for (const Case& c : {Case{Portrait, {0, 0}, {0, 960}}, Case{Portrait, {270, 480}, {270, 480}},
                          Case{Portrait, {540, 960}, {540, 0}}, Case{Retina, {135, 120}, {270, 720}},
                          Case{Retina, {0, 480}, {0, 0}}}) {
        translator.SetGeometry(c.geometry);
        EXPECT_EQ(translator.WindowToScreen(c.window.x, c.window.y), c.screen);
        EXPECT_EQ(translator.ScreenToWindow(c.screen), c.window);
    }
}

TEST_F(Translator, MouseIsThePrimaryPointerAndItsMadeUpTouchTwinIsIgnored) {
    translator.SetGeometry(Retina);
    const PlatformEvents down =
        Frame({MouseMotion(10, 20), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 40),
               Finger(SDL_FINGERDOWN, 1, 0.5F, 0.5F, SDL_MOUSE_TOUCHID)});
    ASSERT_TRUE(down.pointerPosition);
    // The last mouse event of the frame wins, and a press carries a position too: (100, 40) gives
    // x = 200 and y = 960 - 80 = 880. The made-up touch in the middle would have given (270, 480).
    EXPECT_EQ(*down.pointerPosition, Vector2(200, 880));
    ASSERT_EQ(down.buttons.size(), 1U);
    EXPECT_EQ(down.buttons[0].button, 0);
    EXPECT_TRUE(down.buttons[0].pressed);
    EXPECT_FALSE(down.touches) << "a mouse is not a touch screen";

    const PlatformEvents up = Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 40),
                                     MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 100, 40)});
    ASSERT_EQ(up.buttons.size(), 2U);
    // The engine counts left 0, right 1, middle 2, while SDL counts left 1, middle 2, right 3, so
    // the numbers are mapped and not just lowered by one.
    EXPECT_EQ(up.buttons[0].button, 1);
    EXPECT_FALSE(up.buttons[0].pressed);
    EXPECT_EQ(up.buttons[1].button, 2);

    // Wheel notches add up over a frame; a flipped (natural-scrolling) wheel still means the same way.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_Event flipped = wheel;
    flipped.wheel.y = 2;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(Frame({wheel, wheel}).scroll, Vector2(0, 2));
    EXPECT_EQ(Frame({flipped}).scroll, Vector2(0, -2));
    // The sum starts again at zero with each frame.
    EXPECT_EQ(Frame({}).scroll, Vector2(0, 0));
}

TEST_F(Translator, FingersAreTouchesAndTheFirstIsAlsoTheMouse) {
    translator.SetGeometry(Portrait);
    // SDL reports the first finger a second time as a mouse; only the finger counts.
    const PlatformEvents first =
        Frame({Finger(SDL_FINGERDOWN, 501, 0.25F, 0.75F),
               MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 720, SDL_TOUCH_MOUSEID),
               MouseMotion(135, 720, SDL_TOUCH_MOUSEID)});
    ASSERT_TRUE(first.touches);
    ASSERT_EQ(first.touches->size(), 1U);
    // SDL's finger ids can be large numbers; the engine's are small ones from 0, so 501 becomes 0
    // and 502 below becomes 1.
    EXPECT_EQ((*first.touches)[0].fingerId, 0);
    EXPECT_EQ((*first.touches)[0].phase, TouchPhase::Began);
    // x = 0.25 * 540 = 135; y = 960 - 0.75 * 960 = 240.
    EXPECT_EQ((*first.touches)[0].position, Vector2(135, 240));
    ASSERT_TRUE(first.pointerPosition);
    EXPECT_EQ(*first.pointerPosition, Vector2(135, 240));
    // One press although two were sent: the finger's own counts, the mouse copy does not.
    ASSERT_EQ(first.buttons.size(), 1U);
    EXPECT_TRUE(first.buttons[0].pressed);

    const PlatformEvents second =
        Frame({Finger(SDL_FINGERDOWN, 502, 0.5F, 0.5F), Finger(SDL_FINGERMOTION, 501, 0.5F, 0.25F)});
    ASSERT_EQ(second.touches->size(), 2U);
    // The new finger's event came first in this frame, yet the list keeps the finger that was down
    // before in front.
    EXPECT_EQ((*second.touches)[0].phase, TouchPhase::Moved);
    EXPECT_EQ((*second.touches)[1].fingerId, 1);
    EXPECT_EQ((*second.touches)[1].phase, TouchPhase::Began);
    EXPECT_TRUE(second.buttons.empty()) << "a second finger is no second press of the mouse";
    EXPECT_EQ(*second.pointerPosition, Vector2(270, 720)) << "the pointer follows the first finger";

    const PlatformEvents lifted = Frame({Finger(SDL_FINGERUP, 501, 0.5F, 0.25F)});
    // A lifted finger stays in the list for the frame in which it ends, and a finger without
    // events is listed as stationary.
    ASSERT_EQ(lifted.touches->size(), 2U);
    EXPECT_EQ((*lifted.touches)[0].phase, TouchPhase::Ended);
    EXPECT_EQ((*lifted.touches)[1].phase, TouchPhase::Stationary);
    ASSERT_EQ(lifted.buttons.size(), 1U);
    EXPECT_FALSE(lifted.buttons[0].pressed);

    Frame({Finger(SDL_FINGERUP, 502, 0.5F, 0.5F)});
    const PlatformEvents none = Frame({});
    ASSERT_TRUE(none.touches) << "the frame after the last finger reports that none is down";
    EXPECT_TRUE(none.touches->empty());
    // An unset list differs from an empty one: the empty list is sent once, then touches are left
    // out again.
    EXPECT_FALSE(Frame({}).touches);
}

TEST_F(Translator, KeysBackKeyFocusAndQuit) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::pair<KeyCode, bool>> keys;
        std::vector<bool> focus;
        bool quit;
    };
    // The cases run through one translator in this order. Those that lose focus also regain it, so
    // the next case starts focused.
    const std::vector<Case> cases{
        {"escape",
         {Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_ESCAPE)},
         {{KeyCode::Escape, true}, {KeyCode::Escape, false}},
         {},
         false},
        {"phone back key", {Key(SDL_KEYDOWN, SDLK_AC_BACK)}, {{KeyCode::Escape, true}}, {}, false},
        {"held key repeats once",
         {Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE, 1)},
         {{KeyCode::Space, true}},
         {},
         false},
        {"unknown key", {Key(SDL_KEYDOWN, SDLK_F5)}, {}, {}, false},
        {"s by its place", {Key(SDL_KEYDOWN, SDLK_UNKNOWN, SDL_SCANCODE_S)}, {{KeyCode::S, true}}, {}, false},
        {"focus",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {},
         {false, true},
         false},
        {"minimise",
         {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
         {},
         {false, true},
         false},
        {"app lifecycle",
         {Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERFOREGROUND)},
         {},
         {false, true},
         false},
        {"quit", {Of(SDL_QUIT)}, {}, {}, true},
    };
    for (const Case& c : cases) {
        const PlatformEvents events = Frame(c.events);
        std::vector<std::pair<KeyCode, bool>> keys;
        // Turned into pairs, so that one comparison covers the number of keys, their order and
        // their state.
        for (const auto& key : events.keys) {
            keys.emplace_back(key.key, key.pressed);
        }
        EXPECT_EQ(keys, c.keys) << c.what;
        EXPECT_EQ(events.focusChanges, c.focus) << c.what;
        EXPECT_EQ(events.quitRequested, c.quit) << c.what;
    }
}

TEST_F(Translator, TheShakeKeyJoltsTheAccelerationForAFewFrames) {
    constexpr SDL_SensorID Accelerometer = 3;
    translator.SetAccelerometerSensor(Accelerometer);
    // Upright in portrait: SDL reads +g on y, the game -1 on y. Other sensors do not count.
    const PlatformEvents resting =
        Frame({Sensor(Accelerometer, 0, SDL_STANDARD_GRAVITY, 0), Sensor(9, 50, 50, 50)});
    // The reading is divided by standard gravity and its sign turned; the reading of sensor 9
    // leaves no trace.
    EXPECT_EQ(resting.acceleration, Vector3(0, -1, 0));

    std::vector<float> sideways;
    // The frame of the key press already holds the first jolt; the three empty frames after it
    // show the rest.
    sideways.push_back(Frame({Key(SDL_KEYDOWN, SDLK_s, SDL_SCANCODE_S)}).acceleration->x);
    for (int frame = 0; frame < 3; ++frame) {
        sideways.push_back(Frame({}).acceleration->x);
    }
    // Three frames of alternating jolts, then rest. No new reading arrives meanwhile, so the last
    // one, (0, -1, 0), must come back unharmed.
    EXPECT_EQ(sideways, (std::vector<float>{3, -3, 3, 0}));
    EXPECT_EQ(Frame({}).acceleration, Vector3(0, -1, 0));
}

} // namespace

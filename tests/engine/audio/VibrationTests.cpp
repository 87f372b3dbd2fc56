/*
 * Checks vibration on two levels: the static front that the game calls, and the vibrator that
 * rumbles a gamepad through SDL. The first is tested with no vibrator and with one that records
 * its calls, the second with a virtual joystick whose rumble callback writes to a global record.
 */
#include "engine/audio/GamepadVibrator.h"
#include "engine/audio/IVibrator.h"
#include "engine/audio/Vibration.h"
#include "tests/support/HeadlessApp.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <memory>
#include <vector>

namespace {

using Engine::Vibration;
using testing::ElementsAre;

class RecordingVibrator : public Engine::IVibrator {
public:
    // The vector belongs to the test body and is gone before TearDown runs, so Vibrate must not be
    // called after the body ends.
    explicit RecordingVibrator(std::vector<int>& vibrations) : _vibrations(vibrations) {}
    bool HasVibrator() override { return true; }
    void Vibrate(int milliseconds) override { _vibrations.push_back(milliseconds); }

private:
    std::vector<int>& _vibrations;
};

class DeviceVibration : public TestSupport::HeadlessAppTest {
protected:
    void TearDown() override {
        // The installed vibrator is held in static state, so it is dropped here and does not reach
        // the next test.
        Vibration::Shutdown();
        HeadlessAppTest::TearDown();
    }
};

TEST_F(DeviceVibration, AHeadlessRunHasNoVibrator) {
    EXPECT_FALSE(Vibration::HasVibrator());
    Vibration::Initialize();
    EXPECT_TRUE(Vibration::IsInitialized());
    EXPECT_FALSE(Vibration::HasVibrator());
    // Without a vibrator the call only has to return; there is nothing to check afterwards.
    Vibration::Vibrate(100);
}

TEST_F(DeviceVibration, AnInstalledVibratorTakesTheCalls) {
    std::vector<int> vibrations;
    // The vibrator is installed before Initialize, which must keep it and not replace it with the
    // platform's own.
    Vibration::Install(std::make_unique<RecordingVibrator>(vibrations));
    Vibration::Initialize();
    EXPECT_TRUE(Vibration::HasVibrator());
    Vibration::Vibrate(200);
    EXPECT_THAT(vibrations, ElementsAre(200));
}

// SDL's virtual joystick stands in for a gamepad plugged into the machine.
struct Rumble {
    int calls = 0;
    Uint16 low = 0;
    Uint16 high = 0;
};
// The callback is a plain function and ignores its user data, so it records here. The counter is
// not reset, and the checks below count from zero.
Rumble rumble;

int RecordRumble(void* /*userdata*/, Uint16 low, Uint16 high) {
    ++rumble.calls;
    rumble.low = low;
    rumble.high = high;
    return 0;
}

TEST(GamepadVibrator, RumblesTheFirstControllerThatCanAndLosesItWhenUnplugged) {
    Engine::GamepadVibrator vibrator;
    SDL_VirtualJoystickDesc pad;
    // Zeroing the description leaves the callbacks that are not set below null.
    SDL_zero(pad);
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "test pad";
    pad.Rumble = RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(index, 0) << SDL_GetError();

    // The vibrator was created before the pad was attached, so it has to find controllers that are
    // plugged in later.
    EXPECT_TRUE(vibrator.HasVibrator());
    vibrator.Vibrate(200);
    EXPECT_EQ(rumble.calls, 1);
    EXPECT_EQ(rumble.low, Engine::GamepadVibrator::LowFrequencyStrength);
    EXPECT_EQ(rumble.high, Engine::GamepadVibrator::HighFrequencyStrength);
    // A length of zero does not reach the pad: the count stays at 1.
    vibrator.Vibrate(0);
    EXPECT_EQ(rumble.calls, 1);

    SDL_JoystickDetachVirtual(index);
    EXPECT_FALSE(vibrator.HasVibrator());
}

} // namespace

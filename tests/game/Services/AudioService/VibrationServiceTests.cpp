/*
 * Checks when the vibration service reaches the device and for how long, using a vibrator that
 * notes durations instead of buzzing. The vibrator is installed in the engine's global Vibration,
 * and the service sees it only after its own Initialization. A call then passes two gates, a
 * vibrator being present and the stored switch being on, before the type is turned into
 * milliseconds.
 */
#include "engine/audio/IVibrator.h"
#include "engine/audio/Vibration.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Services/AudioService/VibrationService.h"
#include "tests/support/HeadlessApp.h"

#include <gmock/gmock.h>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace {

using Services::AudioService::VibrationService;
using Services::AudioService::VibrationType;

// Ownership of the vibrator passes to the engine, so it writes into a list that stays with the
// test, where it can be read afterwards.
class RecordingVibrator : public Engine::IVibrator {
public:
    explicit RecordingVibrator(std::vector<int>& vibrations) : _vibrations(vibrations) {}
    bool HasVibrator() override { return true; }
    void Vibrate(int milliseconds) override { _vibrations.push_back(milliseconds); }

private:
    std::vector<int>& _vibrations;
};

class Vibration : public TestSupport::HeadlessAppTest {
protected:
    // The installed vibrator refers to this fixture's list and sits in global engine state, so it
    // is removed before the fixture goes and the next test starts.
    void TearDown() override {
        Engine::Vibration::Shutdown();
        HeadlessAppTest::TearDown();
    }
    // A device with a vibrator whose every vibration is noted.
    void GiveTheDeviceAVibrator() {
        Engine::Vibration::Install(std::make_unique<RecordingVibrator>(vibrations));
    }

    VibrationService service;
    std::vector<int> vibrations;
};

struct VibrateCase {
    const char* name;
    bool vibrator;
    bool switchedOn;
    VibrationType type;
    // Empty when nothing may reach the device.
    std::vector<int> milliseconds;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const VibrateCase& c, std::ostream* out) {
    *out << c.name;
}

class Vibrate : public Vibration, public testing::WithParamInterface<VibrateCase> {};

TEST_P(Vibrate, LastsTheTypesLengthOnlyWithAVibratorAndTheSwitchOn) {
    const VibrateCase& c = GetParam();
    if (c.vibrator) {
        GiveTheDeviceAVibrator();
    }
    service.SetVibrationStatus(c.switchedOn);
    service.Initialization();
    // Depends on the device alone: SwitchedOff still expects true here, although its Vibrate call
    // does nothing.
    EXPECT_EQ(service.HasVibrator(), c.vibrator);
    service.Vibrate(c.type);
    EXPECT_EQ(vibrations, c.milliseconds);
}

// The last argument names each test after its case, so the names must be unique and contain only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Cases, Vibrate,
                         testing::Values(VibrateCase{"Short", true, true, VibrationType::Short, {100}},
                                         VibrateCase{"Medium", true, true, VibrationType::Medium, {200}},
                                         VibrateCase{"Long", true, true, VibrationType::Long, {300}},
                                         VibrateCase{"SwitchedOff", true, false, VibrationType::Medium, {}},
                                         // A headless run, as a device without a vibrator.
                                         VibrateCase{"NoVibrator", false, true, VibrationType::Medium, {}}),
                         [](const testing::TestParamInfo<VibrateCase>& info) { return info.param.name; });

TEST_F(Vibration, TheSwitchIsStoredAsOneOrZero) {
    service.SetVibrationStatus(false);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("VibrationSetting", -1), 0);
    EXPECT_FALSE(service.VibrationStatus());
    service.SetVibrationStatus(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("VibrationSetting", -1), 1);
}

TEST_F(Vibration, NothingVibratesBeforeInitialisation) {
    // The device is ready, so the silence below comes from the missing Initialization.
    GiveTheDeviceAVibrator();
    EXPECT_FALSE(service.HasVibrator());
    service.Vibrate(VibrationType::Medium);
    EXPECT_TRUE(vibrations.empty());
}

TEST_F(Vibration, AnUnknownTypeIsOutOfRangeNamingType) {
    GiveTheDeviceAVibrator();
    service.Initialization();
    try {
        // The cast makes a value that is none of Short, Medium and Long.
        service.Vibrate(static_cast<VibrationType>(3));
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("type"));
    }
    EXPECT_TRUE(vibrations.empty());
    // Switched off, nothing is asked of the type.
    service.SetVibrationStatus(false);
    // The switch is tested before the type is looked up, so the same invalid value returns
    // quietly.
    EXPECT_NO_THROW(service.Vibrate(static_cast<VibrationType>(3)));
}

} // namespace

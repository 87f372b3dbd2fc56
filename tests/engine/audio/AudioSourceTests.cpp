/*
 * Checks how audio sources start, mix, limit and end their sounds. One group of tests runs twice,
 * with no device and with OpenAL Soft's null device, and expects the same results from both.
 * Others check timing without a device, and the behaviour on a machine where none can be opened.
 * The audio device is one object shared by the whole process, so fixtures choose its output before
 * they use a source, and tests that change it put it back to automatic. Clips are made in memory,
 * and the voices a source reports are compared as plain lists.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessApp.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::AudioClip;
using Engine::AudioDevice;
using Engine::AudioOutput;
using Engine::AudioSource;
using testing::ElementsAre;
using testing::FloatNear;

// Makes a mono clip of silence, since only its length and name matter here. The number of samples
// is cut to a whole number: 0.25 s gives 5512, not 5512.5.
std::shared_ptr<const AudioClip> Clip(std::string name, float seconds) {
    constexpr int Rate = 22050;
    return std::make_shared<const AudioClip>(
        std::move(name), 1, Rate, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * Rate)));
}

// Keeps the order in which the source reports its voices, which the tests rely on to tell the
// sounds apart.
std::vector<float> Gains(const AudioSource& source) {
    std::vector<float> gains;
    for (const auto& voice : source.SoundingVoices()) {
        gains.push_back(voice.gain);
    }
    return gains;
}

std::vector<float> Pitches(const AudioSource& source) {
    std::vector<float> pitches;
    for (const auto& voice : source.SoundingVoices()) {
        pitches.push_back(voice.pitch);
    }
    return pitches;
}

std::vector<std::string> ClipNames(const AudioSource& source) {
    std::vector<std::string> names;
    for (const auto& voice : source.SoundingVoices()) {
        names.push_back(voice.clip->Name());
    }
    return names;
}

enum class Output { Silent, NullDevice };

void PrintTo(Output output, std::ostream* out) {
    *out << (output == Output::Silent ? "silent" : "null device");
}

// OpenAL Soft reads ALSOFT_DRIVERS once per process: a test that needs another backend than the one the
// process started with can only run in a process of its own (as CTest runs every test).
bool UseOpenAlBackend(const char* backend) {
    static std::string chosen;
    // The first caller decides for the whole process. A later call gets true only if it asks for
    // the same backend; otherwise it gets false and the test can skip itself.
    if (chosen.empty()) {
        chosen = backend;
        ::setenv("ALSOFT_DRIVERS", backend, 1);
    }
    return chosen == backend;
}

// The same rules hold with the mixer running (OpenAL Soft's null device, which reads the voices back as
// mixed) and with no device at all. Clips are long, so that a device voice cannot end while a test looks.
class Source : public TestSupport::HeadlessAppTest, public testing::WithParamInterface<Output> {
protected:
    void SetUp() override {
        if (GetParam() == Output::NullDevice) {
            if (!UseOpenAlBackend("null")) {
                // A skip or a fatal failure in SetUp keeps the test body from running, so no test
                // meets the source while it is still null. TearDown runs all the same.
                GTEST_SKIP() << "this process already chose another OpenAL backend";
            }
            AudioDevice::Instance().SetOutput(AudioOutput::Device);
            ASSERT_TRUE(AudioDevice::Instance().IsOpen()) << "OpenAL Soft's null device is missing";
        } else {
            AudioDevice::Instance().SetOutput(AudioOutput::Silent);
        }
        // The output is chosen before the source is created. The pointer does not own the
        // component, which belongs to its game object.
        source = &Engine::GameObject::Create("Speaker").AddComponent<AudioSource>();
    }
    void TearDown() override {
        HeadlessAppTest::TearDown();
        // The output outlives this test, so it must not stay on what the parameter chose.
        AudioDevice::Instance().SetOutput(AudioOutput::Automatic);
    }

    AudioSource* source = nullptr;
};

TEST_P(Source, OneShotsOverlapAndFollowTheSourcesPitchVolumeAndMute) {
    source->SetVolume(0.8F);
    source->PlayOneShot(Clip("first", 10.0F));
    source->PlayOneShot(Clip("second", 10.0F), 0.5F);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_THAT(ClipNames(*source), ElementsAre("first", "second"));
    // The gain is the source's volume times the scale of the shot: 0.8 * 1 and 0.8 * 0.5.
    EXPECT_THAT(Gains(*source), ElementsAre(FloatNear(0.8F, 1e-5F), FloatNear(0.4F, 1e-5F)));

    source->SetPitch(1.5F);
    EXPECT_THAT(Pitches(*source), ElementsAre(FloatNear(1.5F, 1e-5F), FloatNear(1.5F, 1e-5F)));
    // Mute brings the gain to zero but does not stop the voices. The new volume set afterwards
    // reaches shots that already sound, and each keeps its own scale: 0.5 and 0.25.
    source->SetMute(true);
    EXPECT_THAT(Gains(*source), ElementsAre(0.0F, 0.0F));
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(false);
    source->SetVolume(0.5F);
    EXPECT_THAT(Gains(*source), ElementsAre(FloatNear(0.5F, 1e-5F), FloatNear(0.25F, 1e-5F)));
}

TEST_P(Source, PlayRunsTheClipBesideOneShotsAndStopEndsAll) {
    source->SetClip(Clip("track", 10.0F));
    source->SetLoop(true);
    source->SetMute(true);
    source->Play();
    source->PlayOneShot(Clip("effect", 10.0F));
    Step(3);
    // The voice of the clip comes first and the one-shots after it. Three frames are far too short
    // for either 10 s clip to end, and the muted clip is still listed, with gain 0.
    const auto voices = source->SoundingVoices();
    ASSERT_EQ(voices.size(), 2U);
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_EQ(voices[0].gain, 0.0F);
    EXPECT_TRUE(voices[1].oneShot);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(Source, AOneShotBeyondThePoolTakesTheOldestVoice) {
    // The loop runs once more than there are voices. The last shot pushes out "shot0", so the list
    // starts at "shot1" and remains ordered from oldest to newest.
    for (std::size_t i = 0; i <= AudioSource::OneShotVoices; ++i) {
        source->PlayOneShot(Clip("shot" + std::to_string(i), 10.0F));
    }
    const auto names = ClipNames(*source);
    ASSERT_EQ(names.size(), AudioSource::OneShotVoices);
    EXPECT_EQ(names.front(), "shot1");
    EXPECT_EQ(names.back(), "shot" + std::to_string(AudioSource::OneShotVoices));
}

TEST_P(Source, ADisabledSourceIsSilentAndRefusesToPlay) {
    source->PlayOneShot(Clip("effect", 10.0F));
    // Disabling ends the shot that is sounding. A new one is then refused with a log message and
    // does not wait for the source to be enabled.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(Clip("effect", 10.0F));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
}

INSTANTIATE_TEST_SUITE_P(Outputs, Source, testing::Values(Output::Silent, Output::NullDevice),
                         [](const testing::TestParamInfo<Output>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the printed form "null device" with its space cannot
                             // serve here.
                             return info.param == Output::Silent ? "Silent" : "NullDevice";
                         });

// Without a device, sources follow their clips in real (unscaled) frame time.
class SilentSource : public TestSupport::HeadlessAppTest {
protected:
    // In a headless run the automatic choice opens no device, which leaves the timing to the
    // source itself.
    SilentSource() { AudioDevice::Instance().SetOutput(AudioOutput::Automatic); }
    AudioSource& source = Engine::GameObject::Create("Speaker").AddComponent<AudioSource>();
};

TEST_F(SilentSource, AOneShotEndsAfterItsLengthAtItsPitchWhileTheGameIsPaused) {
    Engine::Time::SetTimeScale(0.0F);
    source.SetPitch(2.0F);
    source.PlayOneShot(Clip("half second", 0.5F)); // 0.25 s at pitch 2: 15 frames
    // The end is due at frame 15. Checking after 14 and after 16 leaves one frame on either side
    // for rounding.
    Step(14);
    EXPECT_TRUE(source.IsPlaying());
    Step(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentSource, ALoopingClipGoesOnAndANonLoopingOneEnds) {
    source.SetClip(Clip("loop", 0.25F));
    source.SetLoop(true);
    source.Play();
    // 60 frames are four rounds of the 15-frame clip. Once looping is off, the round in progress
    // still plays to its end, so 16 more frames are enough.
    Step(60);
    EXPECT_TRUE(source.IsPlaying());
    source.SetLoop(false);
    Step(16);
    EXPECT_FALSE(source.IsPlaying());
}

// A machine without sound: the game says so once and goes on; sources keep their state and clips their
// length.
class NoDevice : public TestSupport::HeadlessAppTest {};

TEST_F(NoDevice, TheGameRunsSilentlyAndSaysSoOnce) {
    if (!UseOpenAlBackend("no-such-backend")) {
        GTEST_SKIP() << "this process already chose another OpenAL backend";
    }
    AudioDevice::Instance().SetOutput(AudioOutput::Device);
    auto& first = Engine::GameObject::Create("First").AddComponent<AudioSource>();
    auto& second = Engine::GameObject::Create("Second").AddComponent<AudioSource>();
    const auto clip = Clip("effect", 0.5F);
    // Three plays on two sources all meet the missing device, so a notice for each play or each
    // source would be counted below as more than one.
    first.PlayOneShot(clip);
    second.SetClip(clip);
    second.Play();
    first.PlayOneShot(clip);

    EXPECT_FALSE(AudioDevice::Instance().IsOpen());
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FLOAT_EQ(clip->Length(), 0.5F);
    std::size_t notices = 0;
    for (const auto& line : log.Lines()) {
        notices += line.text == "no sound device, playing silently" ? 1 : 0;
    }
    EXPECT_EQ(notices, 1U);
    // The half second is 30 frames, and one more takes it past the end. The shots end on time even
    // though nothing can be heard.
    Step(31);
    EXPECT_FALSE(first.IsPlaying());
    AudioDevice::Instance().SetOutput(AudioOutput::Automatic);
}

TEST_F(NoDevice, AHeadlessRunOpensNoDevice) {
    // The null backend would give a device to open, if this process has not chosen another before.
    // That none is open then comes from the headless run and not from a missing device.
    UseOpenAlBackend("null");
    AudioDevice::Instance().SetOutput(AudioOutput::Automatic);
    EXPECT_FALSE(AudioDevice::Instance().IsOpen());
}

} // namespace

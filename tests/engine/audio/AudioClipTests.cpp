/*
 * Checks the length of clips made from samples in memory and the loading of clips from WAV files
 * by resource path. For the loading tests the fixture writes its own resource folder, one good
 * file and one that cannot be used, and restarts the application on it. Load gives either a clip
 * or an error text, and the tests read both.
 */
#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/HeadlessApp.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <ostream>
#include <vector>

namespace {

using AudioTestSupport::WavBytes;
using Engine::AudioClip;
using testing::HasSubstr;

struct LengthCase {
    int channels;
    int frequency;
    std::size_t frames;
    float seconds;
};

// GoogleTest finds this function by the parameter's type and uses it to print the case when a test
// fails.
void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.channels << " channels, " << c.frames << " frames at " << c.frequency << " Hz";
}

class ClipLength : public testing::TestWithParam<LengthCase> {};

TEST_P(ClipLength, IsFramesOverFrequency) {
    // The vector holds one value for each channel of each frame, but Samples counts frames. For
    // two channels, 11025 frames are 22050 values, and 11025 / 44100 gives 0.25 s. A clip without
    // frames has length 0.
    const LengthCase& c = GetParam();
    const AudioClip clip("clip", c.channels, c.frequency,
                         std::vector<std::int16_t>(c.frames * static_cast<std::size_t>(c.channels)));
    EXPECT_EQ(clip.Samples(), c.frames);
    EXPECT_FLOAT_EQ(clip.Length(), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipLength,
                         testing::Values(LengthCase{1, 22050, 22050, 1.0F},
                                         LengthCase{2, 44100, 11025, 0.25F}, LengthCase{1, 8000, 0, 0.0F}));

void Write(const std::filesystem::path& file, const std::vector<std::byte>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before anyone loads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Clips found by resource path in a resource folder of the test's own.
class PackagedClip : public TestSupport::HeadlessAppTest {
protected:
    PackagedClip() {
        // The folder has to be set and filled before Restart, so that the application starts with
        // it.
        resourcesFolder = dataFolder.Path() / "resources";
        Write(resourcesFolder / "Sounds" / "Chime.wav", WavBytes::Mono16(22050, 11025));
        // The parameters a sound is made from lie beside it, under the same name.
        std::ofstream(resourcesFolder / "Sounds" / "Chime.json") << "{}";
        Write(resourcesFolder / "Sounds" / "Broken.wav", WavBytes().Format(3, 1, 22050, 32).Bytes());
        Restart();
    }
};

TEST_F(PackagedClip, LoadsTheWavFileOfAResourcePath) {
    const auto clip = AudioClip::Load("Sounds/Chime");
    ASSERT_TRUE(clip) << clip.error();
    // The name is the last part of the path. The 11025 frames at 22050 Hz make half a second.
    EXPECT_EQ((*clip)->Name(), "Chime");
    EXPECT_FLOAT_EQ((*clip)->Length(), 0.5F);
}

TEST_F(PackagedClip, FailuresNameTheFileAndTheReason) {
    const auto missing = AudioClip::Load("Sounds/Gone");
    ASSERT_FALSE(missing);
    // The caller gives no extension, yet the error names the file that was looked for.
    EXPECT_THAT(missing.error(), HasSubstr("Gone.wav"));

    const auto broken = AudioClip::Load("Sounds/Broken");
    ASSERT_FALSE(broken);
    EXPECT_THAT(broken.error(), HasSubstr("Broken.wav"));
    EXPECT_THAT(broken.error(), HasSubstr("format tag 3"));

    // A path that climbs out of the resource folder is refused for its form and not reported as a
    // missing file.
    const auto outside = AudioClip::Load("../Sounds/Chime");
    ASSERT_FALSE(outside);
    EXPECT_THAT(outside.error(), HasSubstr("not a resource path"));
}

} // namespace

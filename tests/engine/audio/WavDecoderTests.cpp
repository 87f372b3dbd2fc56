/*
 * Runs WavDecoder::Decode over two tables of files built in memory. Files of the first table must
 * decode to the listed channels, rate and samples; those of the second must be refused with an
 * error that contains the listed text. Each table feeds one parameterised test, so a new case is a
 * new row and needs no new test body. Most rows are built with WavBytes, and the broken ones
 * differ from a good file in a chosen spot.
 */
#include "engine/audio/WavDecoder.h"
#include "tests/engine/audio/WavBytes.h"

#include <gmock/gmock.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using AudioTestSupport::WavBytes;
using Engine::WavDecoder;
using testing::ElementsAreArray;
using testing::HasSubstr;

// Takes ints so that rows can hold plain numbers and characters; each value is cut to its low 8
// bits.
std::vector<std::byte> Body(std::initializer_list<int> values) {
    std::vector<std::byte> bytes;
    for (const int value : values) {
        bytes.push_back(static_cast<std::byte>(value));
    }
    return bytes;
}

// The extensible header of integer PCM: its sub-format GUID starts with the PCM tag.
std::vector<std::byte> ExtensiblePcm(std::uint16_t channels, std::uint32_t rate) {
    std::vector<std::byte> body = WavBytes::FormatBody(0xFFFE, channels, rate, 16);
    // These 24 bytes follow the 16 of the plain body, which makes a fmt chunk of 40 bytes.
    const std::vector<std::byte> extension =
        Body({22, 0, 16, 0, 4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    body.insert(body.end(), extension.begin(), extension.end());
    return body;
}

// One row of the good table. The samples are interleaved: for stereo, left and right of the first
// frame come before those of the second.
struct GoodFile {
    std::string name;
    std::vector<std::byte> bytes;
    int channels;
    int sampleRate;
    std::vector<std::int16_t> samples;
};

// GoogleTest finds this overload by argument lookup, so it must stay in the namespace of the type.
// Without it a failure would print the raw content of the struct instead of the name.
void PrintTo(const GoodFile& file, std::ostream* out) {
    *out << file.name;
}

class GoodWav : public testing::TestWithParam<GoodFile> {};

TEST_P(GoodWav, DecodesToSixteenBitSamples) {
    const auto wav = WavDecoder::Decode(GetParam().bytes);
    // This must be an ASSERT: the lines below dereference the result, which holds no value after a
    // failure.
    ASSERT_TRUE(wav) << wav.error();
    EXPECT_EQ(wav->channels, GetParam().channels);
    EXPECT_EQ(wav->sampleRate, GetParam().sampleRate);
    EXPECT_THAT(wav->samples, ElementsAreArray(GetParam().samples));
}

// Row names become part of the test names, so they must be unique and made of letters and digits.
// In Mono8 each byte b becomes (b - 128) * 256: 255 gives 32512 and 0 gives -32768. In
// PartialFrame a stereo frame takes 4 bytes, so of the 6 bytes one frame (1, 2) is kept and the
// lone 3 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Files, GoodWav,
    testing::Values(
        GoodFile{"Mono16",
                 WavBytes().Format(1, 1, 22050, 16).Data16({0, 1000, -1000, 32767, -32768}).Bytes(),
                 1,
                 22050,
                 {0, 1000, -1000, 32767, -32768}},
        GoodFile{"Stereo16",
                 WavBytes().Format(1, 2, 44100, 16).Data16({1, -1, 2, -2}).Bytes(),
                 2,
                 44100,
                 {1, -1, 2, -2}},
        // Unsigned 8-bit samples around 128 widen to signed 16-bit ones.
        GoodFile{"Mono8",
                 WavBytes().Format(1, 1, 8000, 8).Chunk("data", Body({128, 255, 0, 129})).Bytes(),
                 1,
                 8000,
                 {0, 127 * 256, -128 * 256, 256}},
        // Chunks the reader does not know are skipped, odd-sized ones with their pad byte.
        GoodFile{"OtherChunks",
                 WavBytes()
                     .Chunk("LIST", Body({1, 2, 3}))
                     .Format(1, 1, 11025, 16)
                     .Chunk("fact", Body({0, 0, 0, 0}))
                     .Data16({5, 6})
                     .Bytes(),
                 1,
                 11025,
                 {5, 6}},
        GoodFile{"Extensible",
                 WavBytes().Chunk("fmt ", ExtensiblePcm(1, 16000)).Data16({7, 8}).Bytes(),
                 1,
                 16000,
                 {7, 8}},
        // A partial frame at the end has no sample for every channel; it is left out.
        GoodFile{"PartialFrame",
                 WavBytes().Format(1, 2, 8000, 16).Chunk("data", Body({1, 0, 2, 0, 3, 0})).Bytes(),
                 2,
                 8000,
                 {1, 2}}),
    [](const testing::TestParamInfo<GoodFile>& info) { return info.param.name; });

// One row of the bad table. The reason is only a part of the expected message, so the wording
// around it may change freely.
struct BadFile {
    std::string name;
    std::vector<std::byte> bytes;
    std::string reason;
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class BadWav : public testing::TestWithParam<BadFile> {};

TEST_P(BadWav, IsRefusedWithItsReason) {
    const auto wav = WavDecoder::Decode(GetParam().bytes);
    // The error may be read only when there is no value, so the test has to stop here if decoding
    // succeeded.
    ASSERT_FALSE(wav);
    EXPECT_THAT(wav.error(), HasSubstr(GetParam().reason));
}

// Cuts bytes off the end and leaves the sizes in the headers as they were, so these now promise
// more than the file holds. The cut must not exceed the size, or the unsigned subtraction wraps
// around.
std::vector<std::byte> Truncated(std::vector<std::byte> bytes, std::size_t cut) {
    bytes.resize(bytes.size() - cut);
    return bytes;
}

// WrongBlockSize declares 4 bytes per frame where mono 16-bit needs 2. TruncatedData has four
// samples, 8 bytes, of which 3 are cut off, so 5 remain. TruncatedFmt loses 6 of the 16 bytes of
// its fmt body. DataFirst holds both chunks, each of them good, and fails by their order alone.
INSTANTIATE_TEST_SUITE_P(
    Files, BadWav,
    testing::Values(
        BadFile{"Empty", {}, "not a RIFF/WAVE file"},
        BadFile{"NotWave", Body({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}),
                "not a RIFF/WAVE file"},
        BadFile{"Float", WavBytes().Format(3, 1, 22050, 32).Data16({0, 0}).Bytes(), "format tag 3"},
        BadFile{"Compressed", WavBytes().Format(2, 1, 22050, 4).Data16({0}).Bytes(), "format tag 2"},
        BadFile{"TwentyFourBit", WavBytes().Format(1, 1, 22050, 24).Chunk("data", Body({0, 0, 0})).Bytes(),
                "24-bit"},
        BadFile{"ThreeChannels", WavBytes().Format(1, 3, 22050, 16).Data16({0, 0, 0}).Bytes(), "3 channels"},
        BadFile{"NoRate", WavBytes().Format(1, 1, 0, 16).Data16({0}).Bytes(), "sample rate"},
        BadFile{"WrongBlockSize",
                WavBytes()
                    .Chunk("fmt ", Body({1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0, 4, 0, 16, 0}))
                    .Data16({0})
                    .Bytes(),
                "block size"},
        BadFile{"ShortFmt", WavBytes().Chunk("fmt ", Body({1, 0, 1, 0})).Data16({0}).Bytes(), "too short"},
        BadFile{"DataFirst", WavBytes().Data16({0}).Format(1, 1, 22050, 16).Bytes(), "before the fmt chunk"},
        BadFile{"NoData", WavBytes().Format(1, 1, 22050, 16).Bytes(), "no data chunk"},
        BadFile{"NoFmt", WavBytes().Chunk("LIST", Body({0, 0})).Bytes(), "no fmt chunk"},
        BadFile{"TruncatedData",
                Truncated(WavBytes().Format(1, 1, 22050, 16).Data16({1, 2, 3, 4}).Bytes(), 3),
                "truncated: the data chunk holds 8 bytes, the file has 5"},
        BadFile{"TruncatedFmt", Truncated(WavBytes().Format(1, 1, 22050, 16).Bytes(), 6), "truncated"}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

} // namespace

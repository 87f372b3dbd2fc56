/*
 * Builds clips from WAV bytes, whether given in memory, read from a file or found by resource
 * path; the three routes meet in one decoding step. Failures come back as text that names the clip
 * or file. The finished clip keeps its samples in memory, and from them makes a device buffer on
 * demand.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AlBuffer.h"
#include "engine/audio/WavDecoder.h"
#include "engine/resources/ResourceStore.h"

#include <cassert>
#include <fstream>
#include <iterator>

namespace Engine {

namespace {

// label names the clip in an error: its name, or the file it came from.
AudioClip::Loaded Decode(std::span<const std::byte> bytes, std::string name, std::string_view label) {
    auto wav = WavDecoder::Decode(bytes);
    if (!wav) {
        return tl::make_unexpected(std::string(label) + ": " + wav.error());
    }
    return std::make_shared<const AudioClip>(std::move(name), wav->channels, wav->sampleRate,
                                             std::move(wav->samples));
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _data(std::move(samples)) {
    // Samples() divides by the channel count and Length() by the frequency, so neither may be
    // zero. The data must hold whole frames; it is checked through _data because samples has been
    // moved from.
    assert((channels == 1 || channels == 2) && frequency > 0 && _data.size() % channels == 0);
}

AudioClip::~AudioClip() = default;

AudioClip::Loaded AudioClip::FromWav(std::span<const std::byte> bytes, std::string name) {
    // A copy, because name is moved away in the same call that still needs the label.
    const std::string label = name;
    return Decode(bytes, std::move(name), label);
}

AudioClip::Loaded AudioClip::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return tl::make_unexpected("cannot read the sound " + file.string());
    }
    const std::vector<char> content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return tl::make_unexpected("cannot read the sound " + file.string());
    }
    // The clip is named by the bare file name, ButtonClick for Sounds/ButtonClick.wav, while
    // errors carry the full path.
    return Decode(std::as_bytes(std::span(content)), file.stem().string(), file.string());
}

AudioClip::Loaded AudioClip::Load(std::string_view resourcePath) {
    if (!ResourceStore::IsResourcePath(resourcePath)) {
        return tl::make_unexpected("not a resource path: " + std::string(resourcePath));
    }
    return LoadFile(ResourceStore::Current().Root() / (std::string(resourcePath) + ".wav"));
}

float AudioClip::Length() const {
    // Frames over rate: 22050 frames at 44100 per second give 0.5. The division is done in double
    // and narrowed at the end.
    return static_cast<float>(static_cast<double>(Samples()) / _frequency);
}

tl::expected<std::shared_ptr<const AlBuffer>, std::string>
AudioClip::Buffer(const std::shared_ptr<const AlContext>& context) const {
    // A buffer of a device that has since been closed is of no use on the new one.
    if (!_buffer || _buffer->Context() != context) {
        auto created = AlBuffer::Create(context, _channels, _frequency, _data);
        if (!created) {
            return tl::make_unexpected(_name + ": " + created.error());
        }
        // Replaces only the clip's share; a source still playing the earlier buffer holds its own.
        // A failed upload never gets here, so the next call tries again.
        _buffer = std::move(*created);
    }
    return _buffer;
}

} // namespace Engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace Engine {

class AlBuffer;
class AlContext;

// A sound in memory: interleaved signed 16-bit samples of one or two channels at a sample rate.
// Shared between the sources that play it; uploaded to the sound device the first time it is played there.
class AudioClip {
public:
    using Loaded = tl::expected<std::shared_ptr<const AudioClip>, std::string>;

    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    [[nodiscard]] static Loaded FromWav(std::span<const std::byte> bytes, std::string name);
    [[nodiscard]] static Loaded LoadFile(const std::filesystem::path& file);
    // A packaged clip by resource path without extension: "Sounds/ButtonClick" is Sounds/ButtonClick.wav
    // under the running App's resource folder.
    [[nodiscard]] static Loaded Load(std::string_view resourcePath);

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] int Channels() const { return _channels; }
    // Sample frames per second.
    [[nodiscard]] int Frequency() const { return _frequency; }
    // Sample frames (one sample of every channel).
    [[nodiscard]] std::size_t Samples() const { return _data.size() / static_cast<std::size_t>(_channels); }
    // Seconds at pitch 1.
    [[nodiscard]] float Length() const;
    [[nodiscard]] std::span<const std::int16_t> Data() const { return _data; }

    // The samples on the device of that context, uploaded once; an error when the device refuses them.
    [[nodiscard]] tl::expected<std::shared_ptr<const AlBuffer>, std::string>
    Buffer(const std::shared_ptr<const AlContext>& context) const;

private:
    std::string _name;
    int _channels;
    int _frequency;
    std::vector<std::int16_t> _data;
    // Filled on first play; the clip is otherwise immutable.
    mutable std::shared_ptr<const AlBuffer> _buffer;
};

} // namespace Engine

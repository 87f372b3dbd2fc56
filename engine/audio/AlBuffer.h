#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <tl/expected.hpp>

namespace Engine {

class AlContext;

// Samples uploaded to the sound device, released with the last owner; keeps its device open until then.
class AlBuffer {
public:
    // Interleaved 16-bit samples of one or two channels.
    [[nodiscard]] static tl::expected<std::shared_ptr<const AlBuffer>, std::string>
    Create(std::shared_ptr<const AlContext> context, int channels, int sampleRate,
           std::span<const std::int16_t> samples);

    class Key {
        friend class AlBuffer;
        Key() = default;
    };
    AlBuffer(Key, std::shared_ptr<const AlContext> context, unsigned int id);
    ~AlBuffer();
    AlBuffer(const AlBuffer&) = delete;
    AlBuffer& operator=(const AlBuffer&) = delete;

    [[nodiscard]] unsigned int Id() const { return _id; }
    [[nodiscard]] const std::shared_ptr<const AlContext>& Context() const { return _context; }

private:
    std::shared_ptr<const AlContext> _context;
    unsigned int _id;
};

} // namespace Engine

#pragma once

#include <memory>
#include <string>
#include <tl/expected.hpp>

namespace Engine {

class AlBuffer;
class AlContext;

// One voice of the sound device's mixer, deleted with its owner. It keeps the buffer it plays alive.
class AlSource {
public:
    [[nodiscard]] static tl::expected<AlSource, std::string> Create(std::shared_ptr<const AlContext> context);

    AlSource(AlSource&& other) noexcept;
    AlSource& operator=(AlSource&& other) noexcept;
    AlSource(const AlSource&) = delete;
    AlSource& operator=(const AlSource&) = delete;
    ~AlSource();

    [[nodiscard]] const std::shared_ptr<const AlContext>& Context() const { return _context; }

    // Stops and plays the buffer from its start (null: stops and detaches).
    void Play(std::shared_ptr<const AlBuffer> buffer);
    void Stop();
    void SetGain(float gain);
    void SetPitch(float pitch);
    void SetLooping(bool looping);

    [[nodiscard]] bool IsPlaying() const;
    // As the mixer has them.
    [[nodiscard]] float Gain() const;
    [[nodiscard]] float Pitch() const;

private:
    AlSource(std::shared_ptr<const AlContext> context, unsigned int id);
    void Release();

    // The buffer attached to the source; a buffer cannot be deleted while a source holds it.
    std::shared_ptr<const AlBuffer> _buffer;
    std::shared_ptr<const AlContext> _context;
    unsigned int _id = 0;
};

} // namespace Engine

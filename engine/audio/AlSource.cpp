/*
 * Wraps one OpenAL source id in a move-only owner. Each operation makes the source's own context
 * current before it touches the id. The attached buffer is held alongside, and the order of
 * detaching and letting go of it is what keeps buffer deletion valid.
 */
#include "engine/audio/AlSource.h"

#include "engine/audio/AlBuffer.h"
#include "engine/audio/AlContext.h"

#include <AL/al.h>
#include <utility>

namespace Engine {

tl::expected<AlSource, std::string> AlSource::Create(std::shared_ptr<const AlContext> context) {
    context->MakeCurrent();
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        return tl::make_unexpected(std::string("the device has no free voice"));
    }
    // The game's sounds are not placed in space: every voice plays at the listener.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0F, 0.0F, 0.0F);
    return AlSource(std::move(context), id);
}

AlSource::AlSource(std::shared_ptr<const AlContext> context, unsigned int id)
    : _context(std::move(context)), _id(id) {}

// Id 0 marks the moved-from source as empty, so its destructor does nothing. Its context is gone
// too, so it may only be destroyed or assigned to.
AlSource::AlSource(AlSource&& other) noexcept
    : _buffer(std::move(other._buffer)), _context(std::move(other._context)),
      _id(std::exchange(other._id, 0)) {}

AlSource& AlSource::operator=(AlSource&& other) noexcept {
    if (this != &other) {
        // The old voice must go first, while its own context and buffer are still here to release
        // it with.
        Release();
        _buffer = std::move(other._buffer);
        _context = std::move(other._context);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

AlSource::~AlSource() {
    Release();
}

// Stops, detaches and deletes the source before dropping the buffer, since that reset may delete
// the last share of a buffer OpenAL would refuse to delete while attached. Id 0 makes a second
// call harmless.
void AlSource::Release() {
    if (_id == 0) {
        return;
    }
    _context->MakeCurrent();
    alSourceStop(_id);
    alSourcei(_id, AL_BUFFER, 0);
    alDeleteSources(1, &_id);
    _id = 0;
    _buffer.reset();
}

void AlSource::Play(std::shared_ptr<const AlBuffer> buffer) {
    _context->MakeCurrent();
    // OpenAL rejects a change of buffer on a playing source, so it is stopped first.
    alSourceStop(_id);
    alSourcei(_id, AL_BUFFER, buffer ? static_cast<ALint>(buffer->Id()) : 0);
    // Assigned only after the new buffer is attached: this may destroy the old one, which must be
    // detached by then.
    _buffer = std::move(buffer);
    if (_buffer) {
        alSourcePlay(_id);
    }
}

void AlSource::Stop() {
    _context->MakeCurrent();
    alSourceStop(_id);
}

void AlSource::SetGain(float gain) {
    _context->MakeCurrent();
    alSourcef(_id, AL_GAIN, gain);
}

void AlSource::SetPitch(float pitch) {
    _context->MakeCurrent();
    alSourcef(_id, AL_PITCH, pitch);
}

void AlSource::SetLooping(bool looping) {
    _context->MakeCurrent();
    alSourcei(_id, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

bool AlSource::IsPlaying() const {
    _context->MakeCurrent();
    ALint state = AL_STOPPED;
    alGetSourcei(_id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float AlSource::Gain() const {
    _context->MakeCurrent();
    ALfloat gain = 0.0F;
    alGetSourcef(_id, AL_GAIN, &gain);
    return gain;
}

float AlSource::Pitch() const {
    _context->MakeCurrent();
    ALfloat pitch = 0.0F;
    alGetSourcef(_id, AL_PITCH, &pitch);
    return pitch;
}

} // namespace Engine

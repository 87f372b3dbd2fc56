/*
 * Turns 16-bit samples into an OpenAL buffer whose id lives exactly as long as the AlBuffer
 * object. Both creation and deletion first make the owning context current.
 */
#include "engine/audio/AlBuffer.h"

#include "engine/audio/AlContext.h"

#include <AL/al.h>

namespace Engine {

tl::expected<std::shared_ptr<const AlBuffer>, std::string>
AlBuffer::Create(std::shared_ptr<const AlContext> context, int channels, int sampleRate,
                 std::span<const std::int16_t> samples) {
    context->MakeCurrent();
    // Clears any error left by an earlier call, so the check below speaks only for alGenBuffers.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) {
        return tl::make_unexpected(std::string("the device has no room for another buffer"));
    }
    // Ownership comes before the upload: if the device refuses the samples, the early return
    // destroys this object and frees the id.
    auto buffer = std::make_shared<const AlBuffer>(Key(), std::move(context), id);
    alBufferData(id, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), sampleRate);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        return tl::make_unexpected("the device refused the samples (AL error " + std::to_string(error) + ")");
    }
    return buffer;
}

AlBuffer::AlBuffer(Key, std::shared_ptr<const AlContext> context, unsigned int id)
    : _context(std::move(context)), _id(id) {}

AlBuffer::~AlBuffer() {
    _context->MakeCurrent();
    alDeleteBuffers(1, &_id);
}

} // namespace Engine

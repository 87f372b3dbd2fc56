#pragma once

#include "engine/audio/AlSource.h"

#include <memory>
#include <optional>

namespace Engine {

class AudioClip;

// One clip sounding: on a voice of the sound device when there is one, otherwise followed in frame time,
// so that whoever asks sees the same state either way.
class AudioVoice {
public:
    AudioVoice() = default;
    AudioVoice(AudioVoice&&) noexcept = default;
    AudioVoice& operator=(AudioVoice&&) noexcept = default;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;
    ~AudioVoice() = default;

    // Plays the clip from its start (a null clip: stops).
    void Start(std::shared_ptr<const AudioClip> clip, float gain, float pitch, bool loop);
    void Stop();
    void SetGain(float gain);
    void SetPitch(float pitch);
    void SetLooping(bool loop);

    [[nodiscard]] bool IsPlaying() const;
    // Moves a silent voice on by seconds of real time; the device moves its own voices.
    void Advance(double seconds);

    [[nodiscard]] const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // As the device mixes them, or as set when silent.
    [[nodiscard]] float Gain() const;
    [[nodiscard]] float Pitch() const;

private:
    bool StartOnDevice();

    // The clip comes first so that it outlives the device voice that plays its buffer.
    std::shared_ptr<const AudioClip> _clip;
    std::optional<AlSource> _source;
    float _gain = 1.0F;
    float _pitch = 1.0F;
    bool _loop = false;
    bool _onDevice = false;
    bool _silentPlaying = false;
    double _position = 0.0; // seconds into the clip, while silent
};

} // namespace Engine

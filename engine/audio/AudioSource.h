#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

// Plays clips for its object: one clip with Play (looping or not) and any number of overlapping one-shots,
// which share the source's pitch, volume and mute, also while they sound. Muting keeps everything running,
// only silently. Disabling the source stops it.
class AudioSource final : public Component {
public:
    // One-shots that can sound at once; a further one takes the voice of the oldest.
    static constexpr std::size_t OneShotVoices = 8;
    static constexpr float MinPitch = 0.01F;
    static constexpr float MaxPitch = 3.0F;

    AudioSource();
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // A different clip stops what Play started.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    [[nodiscard]] float Volume() const { return _volume; }
    void SetVolume(float volume); // 0..1
    [[nodiscard]] float Pitch() const { return _pitch; }
    void SetPitch(float pitch); // MinPitch..MaxPitch; 2 is an octave up and twice as fast
    [[nodiscard]] bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    [[nodiscard]] bool Mute() const { return _mute; }
    void SetMute(bool mute);

    // Plays the clip from its start.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays a clip once over whatever sounds, at volume times volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0F);
    // Whether the clip or a one-shot is sounding.
    [[nodiscard]] bool IsPlaying() const;

    // What sounds now, as mixed: the clip of Play first, then one-shots from the oldest.
    struct Voice {
        const AudioClip* clip;
        float gain;
        float pitch;
        bool oneShot;
    };
    [[nodiscard]] std::vector<Voice> SoundingVoices() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct OneShot {
        AudioVoice voice;
        float volumeScale = 1.0F;
        std::uint64_t started = 0;
    };

    [[nodiscard]] float GainFor(float volumeScale) const { return _mute ? 0.0F : _volume * volumeScale; }
    OneShot& FreeOneShot();
    void ApplyGain();

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0F;
    float _pitch = 1.0F;
    bool _loop = false;
    bool _mute = false;
    AudioVoice _main;
    std::vector<OneShot> _oneShots;
    std::uint64_t _oneShotsStarted = 0;
};

} // namespace Engine

/*
 * Drives one main voice for the assigned clip and a small pool of voices for one-shots. Settings
 * are stored here and pushed to the voices at once, so a change is heard in sounds already running
 * and used by later ones. The per-frame update moves the voices' clocks on, which is how sounds
 * without a device come to an end.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

AudioSource::AudioSource() {
    // Room for the full pool up front, so adding a voice never moves the ones already there.
    _oneShots.reserve(OneShotVoices);
}

AudioSource::~AudioSource() = default;

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Compared before the assignment; setting the same clip again lets it play on. One-shots are
    // left alone either way.
    if (clip != _clip) {
        _main.Stop();
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0F, 1.0F);
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, MinPitch, MaxPitch);
    _main.SetPitch(_pitch);
    for (OneShot& oneShot : _oneShots) {
        oneShot.voice.SetPitch(_pitch);
    }
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    // One-shots are left out: they are started without looping and must end by themselves.
    _main.SetLooping(loop);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyGain();
}

void AudioSource::ApplyGain() {
    _main.SetGain(GainFor(1.0F));
    for (OneShot& oneShot : _oneShots) {
        // Each one-shot keeps its own scale, so a new volume preserves the balance between them:
        // at volume 0.5, scales 1 and 0.4 give gains 0.5 and 0.2.
        oneShot.voice.SetGain(GainFor(oneShot.volumeScale));
    }
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source (" + GetGameObject().Name() + ")");
        return;
    }
    // Starting again restarts from the beginning, and with no clip set it merely stops the voice.
    _main.Start(_clip, GainFor(1.0F), _pitch, _loop);
}

void AudioSource::Stop() {
    _main.Stop();
    for (OneShot& oneShot : _oneShots) {
        oneShot.voice.Stop();
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("PlayOneShot was called with no clip (" + GetGameObject().Name() + ")");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source (" + GetGameObject().Name() + ")");
        return;
    }
    OneShot& oneShot = FreeOneShot();
    // Negative scales become 0, but there is no upper limit: volume 0.5 with scale 3 gives a gain
    // of 1.5.
    oneShot.volumeScale = std::max(volumeScale, 0.0F);
    oneShot.started = ++_oneShotsStarted;
    oneShot.voice.Start(std::move(clip), GainFor(oneShot.volumeScale), _pitch, false);
}

// Prefers a voice that has finished, then a new one while the pool has room, and last the one with
// the lowest start number. With eight sounding, numbered 3 to 10, number 3 is cut off by the next
// Start.
AudioSource::OneShot& AudioSource::FreeOneShot() {
    for (OneShot& oneShot : _oneShots) {
        if (!oneShot.voice.IsPlaying()) {
            return oneShot;
        }
    }
    if (_oneShots.size() < OneShotVoices) {
        return _oneShots.emplace_back();
    }
    return *std::min_element(_oneShots.begin(), _oneShots.end(),
                             [](const OneShot& a, const OneShot& b) { return a.started < b.started; });
}

bool AudioSource::IsPlaying() const {
    return _main.IsPlaying() || std::any_of(_oneShots.begin(), _oneShots.end(),
                                            [](const OneShot& o) { return o.voice.IsPlaying(); });
}

std::vector<AudioSource::Voice> AudioSource::SoundingVoices() const {
    std::vector<Voice> voices;
    if (_main.IsPlaying()) {
        voices.push_back({_main.Clip().get(), _main.Gain(), _main.Pitch(), false});
    }
    std::vector<const OneShot*> sounding;
    for (const OneShot& oneShot : _oneShots) {
        if (oneShot.voice.IsPlaying()) {
            sounding.push_back(&oneShot);
        }
    }
    // Pool order is not start order, since a finished slot is reused: slot 0 may hold number 9
    // while slot 1 holds number 2. Sorting pointers leaves the voices in their slots.
    std::sort(sounding.begin(), sounding.end(),
              [](const OneShot* a, const OneShot* b) { return a->started < b->started; });
    for (const OneShot* oneShot : sounding) {
        voices.push_back({oneShot->voice.Clip().get(), oneShot->voice.Gain(), oneShot->voice.Pitch(), true});
    }
    return voices;
}

void AudioSource::Update() {
    // Sound runs in real time: a paused game (time scale 0) still hears its sounds end.
    const double seconds = TimeState::Current().UnscaledDeltaTime();
    _main.Advance(seconds);
    for (OneShot& oneShot : _oneShots) {
        oneShot.voice.Advance(seconds);
    }
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace Engine

/*
 * Plays one clip either on a device source or, when that cannot be had, on a silent clock that
 * only tracks time. Start picks the path, and at most one of _onDevice and _silentPlaying is set
 * afterwards. Gain, pitch and looping are stored on both paths, and passed on to the source while
 * it is in use.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <cmath>

namespace Engine {

void AudioVoice::Start(std::shared_ptr<const AudioClip> clip, float gain, float pitch, bool loop) {
    // Clears both path flags, so a null clip simply leaves the voice stopped.
    Stop();
    _clip = std::move(clip);
    _gain = gain;
    _pitch = pitch;
    _loop = loop;
    if (!_clip) {
        return;
    }
    if (StartOnDevice()) {
        return;
    }
    _silentPlaying = true;
    _position = 0.0;
}

// Needs a clip to be set. Returns false when any step fails, and Start then falls back to the
// silent clock.
bool AudioVoice::StartOnDevice() {
    const auto context = AudioDevice::Instance().Context();
    if (!context) {
        _source.reset();
        return false;
    }
    // The source is reused between plays, and replaced when the device's context is no longer the
    // one it was made on.
    if (!_source || _source->Context() != context) {
        auto created = AlSource::Create(context);
        if (!created) {
            Debug::LogError("Audio: " + created.error() + " for " + _clip->Name() + "; it plays silently");
            _source.reset();
            return false;
        }
        _source = std::move(*created);
    }
    auto buffer = _clip->Buffer(context);
    if (!buffer) {
        Debug::LogError("Audio: " + buffer.error() + "; it plays silently");
        return false;
    }
    // Set before Play so that the sound does not begin with the settings of the previous one.
    _source->SetGain(_gain);
    _source->SetPitch(_pitch);
    _source->SetLooping(_loop);
    _source->Play(std::move(*buffer));
    _onDevice = true;
    return true;
}

void AudioVoice::Stop() {
    if (_onDevice) {
        _source->Stop();
    }
    _onDevice = false;
    _silentPlaying = false;
}

void AudioVoice::SetGain(float gain) {
    _gain = gain;
    if (_onDevice) {
        _source->SetGain(gain);
    }
}

void AudioVoice::SetPitch(float pitch) {
    _pitch = pitch;
    if (_onDevice) {
        _source->SetPitch(pitch);
    }
}

void AudioVoice::SetLooping(bool loop) {
    _loop = loop;
    if (_onDevice) {
        _source->SetLooping(loop);
    }
}

bool AudioVoice::IsPlaying() const {
    // A device source notices its own end; the silent path relies on Advance to clear its flag.
    return _onDevice ? _source->IsPlaying() : _silentPlaying;
}

void AudioVoice::Advance(double seconds) {
    if (!_silentPlaying) {
        return;
    }
    const double length = _clip->Length();
    // Position counts seconds of the clip, not of real time: 0.5 s at pitch 2 moves it by 1.0.
    _position += seconds * _pitch;
    if (_position < length) {
        return;
    }
    if (_loop && length > 0.0) {
        // Keeps the overshoot, so a long frame does not shift the loop: 4.5 in a 2-second clip
        // becomes 0.5. An empty clip ends even when looping, as fmod by zero gives no number.
        _position = std::fmod(_position, length);
    } else {
        _silentPlaying = false;
    }
}

float AudioVoice::Gain() const {
    return _onDevice ? _source->Gain() : _gain;
}

float AudioVoice::Pitch() const {
    return _onDevice ? _source->Pitch() : _pitch;
}

} // namespace Engine

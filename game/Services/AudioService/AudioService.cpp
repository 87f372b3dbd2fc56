/*
 * Loads the sound library in a task, then creates a looping source for the ambient track and a
 * second one for effects. Playback and clip lengths depend on _isInit, which is set as the last
 * step of loading. The two on/off settings live in the player preferences, where a missing value
 * counts as on. Their setters also mute a source that already exists, while loading applies the
 * stored values to the new ones.
 */
#include "game/Services/AudioService/AudioService.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/CompositeFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Services/AudioService/SoundLibrary.h"

#include <string>

namespace Services::AudioService {

namespace {

void LogMissing(SoundName name) {
    Engine::Debug::LogError(Engine::CompositeFormat::Format("Cant find {0}!", ToString(name)).value());
}

} // namespace

AudioService::AudioService() = default;
AudioService::~AudioService() = default;

void AudioService::Initialization() {
    if (_isStartInit) {
        return;
    }
    // Set before the load begins, so a second call during loading does not start another; it is
    // not reset, so a failed load is not retried either.
    _isStartInit = true;
    // The start-up pass goes on meanwhile; a failure ends only this task, and reaches the log.
    Routines().Start(Initialize());
}

Engine::Task<> AudioService::Initialize() {
    auto library = co_await SoundLibrary::LoadAsync(std::string(SoundLibraryPath));
    library->Setup();
    _soundLibrary = std::move(library);
    CreateAudioSources();
    // Needs both the library and the sources, so it comes after the two steps above.
    SetAmbient();
    // A setting changed during loading reached only the preferences, as there was no source to
    // mute yet; reading it here applies it.
    soundsSource->SetMute(!SoundStatus());
    _isInit = true;
}

void AudioService::CreateAudioSources() {
    Engine::GameObject& holder = Engine::GameObject::Create(std::string(AudioSourceName));
    Engine::DontDestroyOnLoad(holder);
    auto& ambient = holder.AddComponent<Engine::AudioSource>();
    ambient.SetLoop(true);
    ambientSource = ambient;
    soundsSource = holder.AddComponent<Engine::AudioSource>();
}

// Muting keeps the track running, so that switching it back on is heard at once and in step.
void AudioService::SetAmbient() {
    ambientSource->SetMute(!AmbientStatus());
    const Sound* ambient = _soundLibrary->GetSound(SoundName::Ambient);
    if (!ambient) {
        // A missing ambient track is logged and skipped; initialization goes on, so effects still
        // work.
        LogMissing(SoundName::Ambient);
        return;
    }
    ambientSource->SetClip(ambient->clip);
    ambientSource->SetVolume(ambient->volume);
    ambientSource->SetPitch(ambient->pitch);
    ambientSource->Play();
}

bool AudioService::SoundStatus() const {
    // Only a stored 1 reads as on; any other number is off.
    return Engine::PlayerPrefs::GetInt(SoundStatusKey, 1) == 1;
}

void AudioService::SetSoundStatus(bool value) {
    if (soundsSource) {
        soundsSource->SetMute(!value);
    }
    Engine::PlayerPrefs::SetInt(SoundStatusKey, value ? 1 : 0);
}

bool AudioService::AmbientStatus() const {
    return Engine::PlayerPrefs::GetInt(AmbientStatusKey, 1) == 1;
}

void AudioService::SetAmbientStatus(bool value) {
    if (ambientSource) {
        ambientSource->SetMute(!value);
    }
    Engine::PlayerPrefs::SetInt(AmbientStatusKey, value ? 1 : 0);
}

void AudioService::Play(SoundName name) {
    if (!_isInit) {
        return;
    }
    const Sound* sound = _soundLibrary->GetSound(name);
    if (!sound) {
        LogMissing(name);
        return;
    }
    // The pitch is the player's: it applies to what still sounds from earlier effects too.
    soundsSource->SetPitch(sound->pitch);
    soundsSource->PlayOneShot(sound->clip, sound->volume);
}

float AudioService::GetAudioClipLenght(SoundName name) const {
    // The flag guards _soundLibrary, which is null until the load completes; a length of 0 can
    // therefore mean "not loaded yet".
    return _isInit ? _soundLibrary->GetAudiClipLength(name) : 0.0F;
}

} // namespace Services::AudioService

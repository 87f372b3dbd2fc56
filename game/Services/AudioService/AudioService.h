#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/AudioService/IAudioService.h"

#include <memory>
#include <string_view>

namespace Engine {
class AudioSource;
}

namespace Services::AudioService {

class SoundLibrary;

// Plays the library's sounds on two players of one object that survives scene changes: the ambient track,
// looping for the whole run, and the effects. Works once the library has loaded; calls before are dropped.
class AudioService final : public IAudioService {
public:
    static constexpr std::string_view SoundLibraryPath = "Music/SoundLibrary";
    static constexpr std::string_view SoundStatusKey = "SoundStatus";
    static constexpr std::string_view AmbientStatusKey = "AmbientStatus";
    static constexpr std::string_view AudioSourceName = "AmbientAudioSource";

    AudioService();
    ~AudioService() override;

    // Starts loading the library and returns; the service works from the frame the load completes.
    void Initialization() override;

    [[nodiscard]] bool SoundStatus() const override;
    void SetSoundStatus(bool value) override;
    [[nodiscard]] bool AmbientStatus() const override;
    void SetAmbientStatus(bool value) override;

    void Play(SoundName name) override;
    [[nodiscard]] float GetAudioClipLenght(SoundName name) const override;

private:
    Engine::Task<> Initialize();
    void CreateAudioSources();
    void SetAmbient();

    std::shared_ptr<SoundLibrary> _soundLibrary;
    Engine::Ref<Engine::AudioSource> ambientSource;
    Engine::Ref<Engine::AudioSource> soundsSource;
    bool _isInit = false;
    bool _isStartInit = false;
};

} // namespace Services::AudioService

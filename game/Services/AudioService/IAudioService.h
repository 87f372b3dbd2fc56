#pragma once

#include "game/Services/AudioService/SoundName.h"
#include "game/Services/IService.h"

#include <string_view>

namespace Services::AudioService {

// The game's sound effects and its looping ambient track, each with a switch the player keeps.
class IAudioService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.AudioService.IAudioService";

    // The effects switch: muting keeps effects running silently; stored at once.
    [[nodiscard]] virtual bool SoundStatus() const = 0;
    virtual void SetSoundStatus(bool value) = 0;
    // The ambient switch, the same way for the ambient track.
    [[nodiscard]] virtual bool AmbientStatus() const = 0;
    virtual void SetAmbientStatus(bool value) = 0;

    // Plays the sound once over whatever sounds; nothing before the service is initialised.
    virtual void Play(SoundName name) = 0;
    // The sound's length in seconds; 0 before the service is initialised or for a sound the library lacks.
    [[nodiscard]] virtual float GetAudioClipLenght(SoundName name) const = 0;
};

} // namespace Services::AudioService

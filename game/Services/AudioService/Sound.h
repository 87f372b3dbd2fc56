#pragma once

#include "game/Services/AudioService/SoundName.h"

#include <memory>

namespace Engine {
class AudioClip;
}

namespace Services::AudioService {

// One entry of the sound library: a sound's clip and how loud and at what pitch it plays.
struct Sound {
    SoundName name = SoundName::Ambient;
    std::shared_ptr<const Engine::AudioClip> clip; // none when its file could not be loaded
    float volume = 1.0F;
    float pitch = 1.0F;
};

} // namespace Services::AudioService

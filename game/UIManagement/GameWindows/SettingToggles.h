#pragma once

#include "engine/core/Event.h"
#include "game/Services/ServicePtr.h"

namespace Engine {
class Toggle;
}
namespace Services::AudioService {
class IAudioService;
class IVibrationService;
} // namespace Services::AudioService

namespace UIManagement::GameWindows {

// The music, sound and vibration switches of the pause and settings windows: each shows its setting, writes
// a change at once and clicks; the vibration switch shows only on a device with a vibrator.
class SettingToggles {
public:
    void Bind(Engine::Toggle& music, Engine::Toggle& sound, Engine::Toggle& vibration,
              Services::ServicePtr<Services::AudioService::IAudioService> audio,
              Services::ServicePtr<Services::AudioService::IVibrationService> vibrationService);

private:
    Engine::Subscription _music;
    Engine::Subscription _sound;
    Engine::Subscription _vibration;
};

} // namespace UIManagement::GameWindows

/*
 * Passes vibration requests to the engine when the device had a vibrator at initialisation and the
 * stored switch is on. The switch is read from the preferences at each request, so a change
 * applies to the next one.
 */
#include "game/Services/AudioService/VibrationService.h"

#include "engine/audio/Vibration.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Services::AudioService {

void VibrationService::Initialization() {
    Engine::Vibration::Initialize();
    if (Engine::Vibration::HasVibrator()) {
        isInitialize = true;
    }
}

bool VibrationService::VibrationStatus() const {
    // The default of 1 leaves vibration on until the player first changes it.
    return Engine::PlayerPrefs::GetInt(VibrationStatusKey, 1) == 1;
}

void VibrationService::SetVibrationStatus(bool value) {
    Engine::PlayerPrefs::SetInt(VibrationStatusKey, value ? 1 : 0);
}

bool VibrationService::HasVibrator() const {
    // A gamepad can be unplugged after start.
    return isInitialize && Engine::Vibration::HasVibrator();
}

void VibrationService::Vibrate(VibrationType type) {
    if (!isInitialize || !VibrationStatus()) {
        return;
    }
    Engine::Vibration::Vibrate(VibrationMilliseconds(type));
}

} // namespace Services::AudioService

/*
 * Wires three toggles to the audio and vibration services in a single call. Each toggle is first
 * set from its service and then subscribed, so from there on a change by the player goes straight
 * to the service. The handlers hold their own copies of the service pointers and nothing of this
 * object.
 */
#include "game/UIManagement/GameWindows/SettingToggles.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/AudioService/IVibrationService.h"

namespace UIManagement::GameWindows {

using Services::AudioService::SoundName;

void SettingToggles::Bind(Engine::Toggle& music, Engine::Toggle& sound, Engine::Toggle& vibration,
                          Services::ServicePtr<Services::AudioService::IAudioService> audio,
                          Services::ServicePtr<Services::AudioService::IVibrationService> vibrationService) {
    // Each switch shows its setting first without notifying, so opening a window plays no click.
    music.SetIsOn(audio->AmbientStatus(), false);
    _music = music.onValueChanged.Subscribe([audio](bool isOn) {
        // The new value is stored before the click is requested, so the request is made under the
        // setting just chosen.
        audio->SetAmbientStatus(isOn);
        audio->Play(SoundName::ButtonClick);
    });
    sound.SetIsOn(audio->SoundStatus(), false);
    _sound = sound.onValueChanged.Subscribe([audio](bool isOn) {
        audio->SetSoundStatus(isOn);
        audio->Play(SoundName::ButtonClick);
    });
    // A hidden toggle is still set and subscribed below, so a device without a vibrator needs no
    // separate path.
    vibration.GetGameObject().SetActive(vibrationService->HasVibrator());
    vibration.SetIsOn(vibrationService->VibrationStatus(), false);
    _vibration = vibration.onValueChanged.Subscribe([audio, vibrationService](bool isOn) {
        vibrationService->SetVibrationStatus(isOn);
        audio->Play(SoundName::ButtonClick);
    });
}

} // namespace UIManagement::GameWindows

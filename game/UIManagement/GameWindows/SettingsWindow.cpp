/*
 * Connects the settings window's controls to what they do. OnConstruct fetches the audio and
 * vibration services and binds the three toggles to them, while Start gives each button its
 * action: opening another window above this one, or handing an address to the platform. The two
 * address builders only join strings from the window's fields, so they can be called at any time.
 */
#include "game/UIManagement/GameWindows/SettingsWindow.h"

#include "engine/app/Application.h"
#include "engine/ui/Toggle.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/AudioService/IVibrationService.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/Tools/Velnor.h"
#include "game/UIManagement/GameWindows/LangWindow.h"
#include "game/UIManagement/GameWindows/NewGame/NewGamesWindow.h"
#include "game/UIManagement/GameWindows/Settings/LanguageSetting.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace UIManagement::GameWindows {

void SettingsWindow::Start() {
    moreGamesBtn->Init().AddListener([this] {
        _windowsService->OpenInHigherLayer<NewGame::NewGamesWindow>(NewGame::NewGamesType::MORE_GAMES);
    });
    rateBtn->Init().AddListener([this] { Engine::Application::OpenURL(RateAddress()); }).SetInvokeDelay(0.0F);
    langBtn->Init().AddListener([this] { _windowsService->OpenInHigherLayer<LangWindow>(); });
    feedbackBtn->Init().AddListener([this] { Engine::Application::OpenURL(FeedbackAddress()); });
    privacyPolicy->Init()
        .AddListener([] { Tools::Velnor::SettingApi::PrivacyPolicy(); })
        .SetInvokeDelay(0.0F);
}

// The switches show their settings before the window is first drawn, which comes before its Start.
void SettingsWindow::OnConstruct() {
    Services::AllServices& services = *_services;
    _vibration = services.Single<Services::AudioService::IVibrationService>();
    _audioService = services.Single<Services::AudioService::IAudioService>();
    // Bind reads both services at once and copies their pointers into its handlers, so both must
    // have been fetched by this point.
    _toggles.Bind(music.Value(), sound.Value(), vibration.Value(), _audioService, _vibration);
}

std::string SettingsWindow::RateAddress() const {
    // Nothing is put between the two parts, so rateURL must itself end with whatever has to stand
    // before the identifier.
    return rateURL + packageIdentifier;
}

// The subject is escaped: its space and brackets would otherwise leave the link malformed.
std::string SettingsWindow::FeedbackAddress() const {
    // Only the subject is escaped; emailSupport goes in as it stands, and the body is left empty
    // for the player to write.
    return "mailto:" + emailSupport + "?subject=" + Tools::Velnor::SettingApi::MyEscapeURL(FeedbackSubject) +
           "&body=";
}

} // namespace UIManagement::GameWindows

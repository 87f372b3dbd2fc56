#pragma once

#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/GameWindows/SettingToggles.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <string>
#include <string_view>

namespace Engine {
class Toggle;
}
namespace Services::AudioService {
class IAudioService;
class IVibrationService;
} // namespace Services::AudioService
namespace Tools::Buttons {
class CustomButton;
}
namespace UIManagement::GameWindows::Settings {
class LanguageSetting;
}

namespace UIManagement::GameWindows {

// The lobby's settings: music, sound and vibration, the maker's other games, rating the game, a mail to
// support, the privacy page and the choice of language.
class SettingsWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.SettingsWindow";
    static constexpr std::string_view FeedbackSubject = "[Feedback] Korvane";

    Engine::Ref<Engine::Toggle> music;
    Engine::Ref<Engine::Toggle> sound;
    Engine::Ref<Engine::Toggle> vibration;
    Engine::Ref<Tools::Buttons::CustomButton> moreGamesBtn;
    Engine::Ref<Tools::Buttons::CustomButton> rateBtn;
    Engine::Ref<Tools::Buttons::CustomButton> feedbackBtn;
    Engine::Ref<Settings::LanguageSetting> langBtn;
    Engine::Ref<Tools::Buttons::CustomButton> privacyPolicy;
    std::string emailSupport;
    std::string rateURL;
    std::string packageIdentifier;

    // The address the rate button opens and the one the feedback button opens.
    [[nodiscard]] std::string RateAddress() const;
    [[nodiscard]] std::string FeedbackAddress() const;

protected:
    void Start() override;
    void OnConstruct() override;

private:
    Services::ServicePtr<Services::AudioService::IVibrationService> _vibration;
    Services::ServicePtr<Services::AudioService::IAudioService> _audioService;
    SettingToggles _toggles;
};

} // namespace UIManagement::GameWindows

/*
 * Marks the button of the current language and lets either button switch it. The marker is built
 * before the listeners are added, because ChangeLanguage uses it unconditionally.
 */
#include "game/UIManagement/GameWindows/LangWindow.h"

#include "game/Localization/LocalizationService.h"

#include <string>

namespace UIManagement::GameWindows {

void LangWindow::Start() {
    const Localization::LocalizationService* service = Localization::LocalizationService::Instance();
    // Without a localization service the English button is the one marked.
    const std::string current = service ? service->CurrentLocalization() : std::string(English);
    _currentSetuper = std::make_unique<Tools::SetCurrentObject::CurrentSetuper<Settings::LanguageButton>>(
        std::vector<Settings::LanguageButton*>{english.Get(), russian.Get()}, current);
    english->Init().AddListener([this] { ChangeLanguage(English); });
    russian->Init().AddListener([this] { ChangeLanguage(Russian); });
}

void LangWindow::ChangeLanguage(std::string_view language) {
    if (Localization::LocalizationService* service = Localization::LocalizationService::Instance()) {
        service->ChangeLocalization(language);
    }
    // The mark moves even when there was no service to change the language.
    _currentSetuper->SetCurrent(language);
}

} // namespace UIManagement::GameWindows

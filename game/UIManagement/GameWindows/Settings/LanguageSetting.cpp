/*
 * Keeps the button's label and flag in step with the localization service. Start subscribes
 * SetLocal to the change event and runs it once; SetLocal finds the current language by name in
 * types and copies that entry to the button.
 */
#include "game/UIManagement/GameWindows/Settings/LanguageSetting.h"

#include "engine/ui/Image.h"
#include "game/Localization/LocalizationService.h"

#include <algorithm>

namespace UIManagement::GameWindows::Settings {

void LanguageSetting::Start() {
    if (Localization::LocalizationService* service = Localization::LocalizationService::Instance()) {
        _changed = service->OnChangeLocalization.Subscribe([this] { SetLocal(); });
    }
    // Subscribing alone shows nothing until the event fires, so the language already in force is
    // shown here, service or not.
    SetLocal();
}

// A language no type carries leaves the button as it was.
void LanguageSetting::SetLocal() {
    const Localization::LocalizationService* service = Localization::LocalizationService::Instance();
    if (!service) {
        return;
    }
    const std::string& current = service->CurrentLocalization();
    const auto type = std::find_if(types.begin(), types.end(),
                                   [&current](const LanguageType& each) { return each.name == current; });
    if (type == types.end()) {
        return;
    }
    // The name is both lookup key and label; only Russian gets a label that differs from its key.
    SetText(type->name == "Russian" ? "Русский" : type->name);
    if (image) {
        image->sprite = type->sprite;
    }
}

} // namespace UIManagement::GameWindows::Settings

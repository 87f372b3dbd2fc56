#include "game/Localization/UILocalizationKeys.h"

#include "engine/core/CompositeFormat.h"
#include "engine/core/Log.h"
#include "game/Localization/LocalizationService.h"
#include "game/Localization/StringExtension.h"

namespace Localization {

void UILocalizationKeys::Localize() {
    if (!LocalizationService::IsLive() || !_textObject.HasText() || IsCustomLocalization) {
        return;
    }
    std::vector<Engine::FormatArg> translations;
    translations.reserve(Keys.size());
    for (const std::string& key : Keys) {
        translations.emplace_back(StringExtension::Translate(key));
    }
    const auto text = Engine::CompositeFormat::Format(Key, translations);
    if (!text) {
        // A pattern the designers got wrong shows as it is, so it is seen and fixed.
        Engine::Debug::LogError(text.error());
        _textObject.SetText(StringExtension::ParceNewLine(Key));
        return;
    }
    _textObject.SetText(StringExtension::ParceNewLine(*text));
}

} // namespace Localization

/*
 * Finds the text element on enable, then writes the translation at start and again on each change
 * of language.
 */
#include "game/Localization/UILocalization.h"

#include "game/Localization/LocalizationService.h"
#include "game/Localization/StringExtension.h"

namespace Localization {

void UILocalization::OnEnable() {
    _textObject = TextObject(GetGameObject());
}

void UILocalization::Start() {
    if (LocalizationService* service = LocalizationService::Instance()) {
        // The call is virtual, so a derived class's Localize() runs on a change of language too.
        _onChange = service->OnChangeLocalization.Subscribe([this] { Localize(); });
    }
    Localize();
}

void UILocalization::OnDestroy() {
    _textObject.Delete();
    // The handler captures this, so the subscription must not outlive the component.
    _onChange.Reset();
}

void UILocalization::Localize() {
    Localize(Key);
}

void UILocalization::Localize(std::string_view key) {
    if (IsCustomLocalization) {
        return;
    }
    _textObject.SetText(StringExtension::ParceNewLine(StringExtension::Translate(key)));
}

} // namespace Localization

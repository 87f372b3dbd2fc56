/*
 * Fills the text element at start from the translated key, or does nothing without an element.
 */
#include "game/Localization/UILocalizationWithReplace.h"

#include "game/Localization/Variables.h"

namespace Localization {

void UILocalizationWithReplace::Start() {
    if (Engine::Text* element = text.Get()) {
        element->text = Variables::ReplaceAndLocalize(key, replaceValue);
    }
}

} // namespace Localization

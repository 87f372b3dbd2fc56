/*
 * Ties a built text to a translation key through a UILocalization component on its object; an
 * empty reference is skipped.
 */
#include "game/Content/Windows/LocalizedLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Localization/UILocalization.h"

namespace Content::Windows::LocalizedLook {

void Follow(const Engine::Ref<Engine::Text>& text, const char* key) {
    if (text) {
        text->GetGameObject().AddComponent<Localization::UILocalization>().Key = key;
    }
}

} // namespace Content::Windows::LocalizedLook

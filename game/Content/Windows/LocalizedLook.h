#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

namespace Content::Windows::LocalizedLook {

// Keeps a built text showing the translation of its key, so that it follows a change of language.
void Follow(const Engine::Ref<Engine::Text>& text, const char* key);

} // namespace Content::Windows::LocalizedLook

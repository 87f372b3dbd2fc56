#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class Toggle;
} // namespace Engine

namespace Content::Windows::SettingSwitchLook {

// A setting's switch row in a band of the card's body, top units below its top, named as its field, with its
// label following the current language.
Engine::Ref<Engine::Toggle> Create(Engine::RectTransform& body, const char* name, const char* labelKey,
                                   float top);

} // namespace Content::Windows::SettingSwitchLook

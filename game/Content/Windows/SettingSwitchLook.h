#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class Toggle;
} // namespace Engine

namespace Content::Windows::SettingSwitchLook {

// A setting's switch row, the next of the card's stacked rows, named as its field, with its label following
// the current language. Hiding the toggle's object hides the whole row.
Engine::Ref<Engine::Toggle> Create(Engine::RectTransform& rows, const char* name, const char* labelKey);

} // namespace Content::Windows::SettingSwitchLook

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

// The vibration switch, left out from the start on a device without a vibrator: a window is drawn once before
// it starts, and its card is fitted to the rows it is built with.
Engine::Ref<Engine::Toggle> CreateVibration(Engine::RectTransform& rows);

} // namespace Content::Windows::SettingSwitchLook

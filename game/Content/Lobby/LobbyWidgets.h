#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}
namespace Tools::Buttons {
class CustomButton;
}

// The small pieces that the lobby, the level map and the level HUD place on their screens. Each fills the
// rect it is given (the caller places that rect) and carries its own component, which finds its services
// when it starts.
namespace Content::Lobby {

// The piggy bank's round button with the bank's content on its label (the lobby's and the HUD's).
Engine::Ref<Tools::Buttons::CustomButton> BuildPiggyBankButton(Engine::RectTransform& parent);

// The lobby's daily reward widget: the countdown to the next gift, or the ready mark; it opens the window.
void BuildLobbyDailyReward(Engine::RectTransform& parent);

// The button that opens the achievements, with the mark that shows while one can be claimed.
void BuildAchievementOpener(Engine::RectTransform& parent);

} // namespace Content::Lobby

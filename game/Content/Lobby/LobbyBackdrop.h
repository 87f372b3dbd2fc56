#pragma once

namespace Engine {
class RectTransform;
}

namespace Content::Lobby {

// The picture behind the lobby and the level map: the warm sky with a low sun, soft clouds, rolling hills
// along the bottom and the game's prizes (stars, coins, gifts, hearts) floating in the air. Every piece is
// placed by fractions of the screen, so the picture fills a phone, a tall phone and a tablet alike. Built as
// the first children of the canvas, below everything else, and takes no touches.
void BuildBackdrop(Engine::RectTransform& canvas);

} // namespace Content::Lobby

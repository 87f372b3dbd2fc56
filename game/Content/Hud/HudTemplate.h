#pragma once

namespace Engine {
class ResourceStore;
}

namespace Content {

// "Hud/HUD": the level's overlay, laid out in the 1080 x 1920 portrait reference and drawn through the
// gameplay camera close in front of it, above the field and every item on it. It holds the eight anchors of
// the row of cells across the bottom of the screen, below the field.
void RegisterHudTemplate(Engine::ResourceStore& resources);

// How far in front of the camera the HUD's plane lies: the cells built at its anchors stand there, nearer
// than anything on the field.
inline constexpr float HudPlaneDistance = 6.0F;

} // namespace Content

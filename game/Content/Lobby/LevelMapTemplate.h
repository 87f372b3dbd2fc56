#pragma once

namespace Engine {
class ResourceStore;
}

namespace Content::Lobby {

// "Hud/LevelMap": the level map's screen over a landscape picture. A winding path of one button per level
// climbs a vertical scroll list from level 1 at the bottom; a bar across the top holds the way back to the
// lobby, the coins with the shop's button, and the achievements.
void RegisterLevelMapTemplate(Engine::ResourceStore& resources);

// The number of level buttons on the map: one per level of the game's tables.
inline constexpr int LevelMapButtonCount = 108;

} // namespace Content::Lobby

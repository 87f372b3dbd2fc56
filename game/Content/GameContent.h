#pragma once

namespace Engine {
class Scenes;
class ResourceStore;
} // namespace Engine

namespace Content {

// The game's scenes ("Start", "Lobby", "LevelMap", "Game") as builders of their objects.
void RegisterScenes(Engine::Scenes& scenes);

// The templates and data assets the game loads by path.
void RegisterResources(Engine::ResourceStore& resources);

} // namespace Content

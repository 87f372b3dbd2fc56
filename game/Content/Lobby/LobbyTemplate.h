#pragma once

namespace Engine {
class ResourceStore;
}

namespace Content {

// "Hud/Lobby": the lobby's screen in the 1080-unit-wide portrait reference, its bands pinned to the screen's
// edges so that it reads on a phone, a tall phone and a tablet: the coins and the settings across the top,
// the reward and shop buttons down both sides, the logo in the middle and play with the level map at the
// bottom, over the lobby's picture.
void RegisterLobbyTemplate(Engine::ResourceStore& resources);

} // namespace Content

#pragma once

namespace Engine {
class ResourceStore;
}

// The templates of the window framework: the UI root of every scene and the waiting screen.
namespace Content::Windows {

// "UIManagement/UIRoot": a full-screen canvas laid out for the portrait reference resolution 1080x1920,
// drawn through the scene's camera.
void RegisterUIRoot(Engine::ResourceStore& resources);

// "UIManagement/WaitingScreen": a dimmed full-screen overlay that takes every touch, three dots in the
// middle and a close button in the upper right corner.
void RegisterWaitingScreen(Engine::ResourceStore& resources);

} // namespace Content::Windows

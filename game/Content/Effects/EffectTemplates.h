#pragma once

namespace Engine {
class ResourceStore;
}

namespace Content {

// "VFX/PS-ColorExplosion": a burst of confetti in the game's warm colours where a matched item leaves its
// cell. "VFX/PS-Arrow": bright sparks rising from the time bar when time is added.
void RegisterEffectTemplates(Engine::ResourceStore& resources);

} // namespace Content

/*
 * Spawns a particle effect by name and removes it again after its duration. Instantiate takes the
 * template from the cache or loads it on first use, places a copy, then starts a coroutine on that
 * copy which waits and destroys it.
 */
#include "game/Services/ParticlesFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/Awaitables.h"

#include <stdexcept>

namespace Services {

namespace {

// Bound to the effect's own particle system, so it ends with the effect should the scene go first.
Engine::Task<> DestroyAfter(Engine::Ref<Engine::GameObject> effect, float seconds) {
    co_await Engine::Delay(seconds);
    // The effect may have been destroyed during the wait, so the reference is tested before use.
    if (effect) {
        Engine::Destroy(*effect);
    }
}

} // namespace

ParticlesFactory::ParticlesFactory(ServicePtr<AssetManagement::IAssets> assets) : _assets(assets) {}

void ParticlesFactory::Instantiate(std::string_view name, const Engine::Vector3& position) {
    auto found = _hashTemplates.find(name);
    if (found == _hashTemplates.end()) {
        const std::string path = std::string(AssetsPath) + "/" + std::string(name);
        found = _hashTemplates.emplace(std::string(name), _assets->LoadItemFromPath(path)).first;
    }
    // Tested after caching, so an empty template throws here on later calls too, without another
    // load.
    if (!found->second) {
        throw std::runtime_error("No particle effect " + std::string(name));
    }
    Engine::GameObject& effect =
        Engine::Resources::Instantiate(*found->second, position, Engine::IdentityRotation());
    auto* particles = effect.GetComponentInChildren<Engine::ParticleSystem>();
    // Without a particle system the duration is 0 and the transform owns the coroutine instead, so
    // the object is still cleaned up.
    const float duration = particles ? particles->Duration() : 0.0F;
    Engine::Component& owner =
        particles ? static_cast<Engine::Component&>(*particles) : effect.GetTransform();
    owner.StartCoroutine(DestroyAfter(effect, duration));
}

} // namespace Services

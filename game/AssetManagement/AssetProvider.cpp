/*
 * Fetches templates by path from the engine's resource store and instantiates them. Every method
 * goes through LoadItemFromPath, which reports a missing template only as null; the callers decide
 * what that means: the list version logs it and goes on, Instantiate throws.
 */
#include "game/AssetManagement/AssetProvider.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <stdexcept>

namespace AssetManagement {

std::shared_ptr<const Engine::Template> AssetProvider::LoadItemFromPath(std::string_view path) const {
    return Engine::Resources::Load<Engine::Template>(path);
}

std::vector<std::shared_ptr<const Engine::Template>>
AssetProvider::LoadItemsFromPath(std::span<const std::string> paths) const {
    std::vector<std::shared_ptr<const Engine::Template>> templates;
    templates.reserve(paths.size());
    for (const std::string& path : paths) {
        auto found = LoadItemFromPath(path);
        if (!found) {
            Engine::Debug::LogError(path + " no item!");
        }
        // Null is pushed too, so that result i belongs to path i: for three paths with the second
        // missing, the result is template, null, template. Callers must check each entry.
        templates.push_back(std::move(found));
    }
    return templates;
}

Engine::Ref<Engine::GameObject> AssetProvider::Instantiate(std::string_view path,
                                                           const Engine::Vector3& position) {
    return Instantiate(path, position, Engine::IdentityRotation());
}

Engine::Ref<Engine::GameObject> AssetProvider::Instantiate(std::string_view path,
                                                           const Engine::Vector3& position,
                                                           const Engine::Quaternion& rotation) {
    const auto source = LoadItemFromPath(path);
    // Must come before the dereference below; throwing here also means that no object has been
    // made yet.
    if (!source) {
        throw std::runtime_error("No template at " + std::string(path));
    }
    return Engine::Resources::Instantiate(*source, position, rotation);
}

} // namespace AssetManagement

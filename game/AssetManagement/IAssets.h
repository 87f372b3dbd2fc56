#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "game/Services/IService.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace AssetManagement {

// Loads templates by resource path and makes scene objects from them. Every load goes to the resource
// store again; the store keeps what it has loaded, so nothing is cached here.
class IAssets : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "AssetManagement.IAssets";

    // The template at the path, or null when there is none.
    [[nodiscard]] virtual std::shared_ptr<const Engine::Template>
    LoadItemFromPath(std::string_view path) const = 0;

    // The templates of the paths, in the same order; a missing one is logged and its place stays null.
    [[nodiscard]] virtual std::vector<std::shared_ptr<const Engine::Template>>
    LoadItemsFromPath(std::span<const std::string> paths) const = 0;

    // A new instance of the template at the path, at a world position with no rotation. A missing template
    // is an error at this call: nothing is created.
    virtual Engine::Ref<Engine::GameObject> Instantiate(std::string_view path,
                                                        const Engine::Vector3& position) = 0;

    // The same, with a world rotation.
    virtual Engine::Ref<Engine::GameObject> Instantiate(std::string_view path,
                                                        const Engine::Vector3& position,
                                                        const Engine::Quaternion& rotation) = 0;
};

} // namespace AssetManagement

/*
 * Declares the IAssets implementation that keeps no state of its own, so one instance can serve
 * every caller and results depend only on the arguments and the resource store.
 */
#pragma once

#include "game/AssetManagement/IAssets.h"

namespace AssetManagement {

// Templates straight from the engine's resource store, which keeps what it has loaded.
class AssetProvider final : public IAssets {
public:
    // With no fields to prepare, the other methods do not depend on this having run.
    void Initialization() override {}

    [[nodiscard]] std::shared_ptr<const Engine::Template>
    LoadItemFromPath(std::string_view path) const override;
    [[nodiscard]] std::vector<std::shared_ptr<const Engine::Template>>
    LoadItemsFromPath(std::span<const std::string> paths) const override;
    // Forwards to the overload below with the identity rotation, so both fail alike on a missing
    // template.
    Engine::Ref<Engine::GameObject> Instantiate(std::string_view path,
                                                const Engine::Vector3& position) override;
    Engine::Ref<Engine::GameObject> Instantiate(std::string_view path, const Engine::Vector3& position,
                                                const Engine::Quaternion& rotation) override;
};

} // namespace AssetManagement

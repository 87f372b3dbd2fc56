/*
 * Creates and keeps the lists of holder cells and new-items stands that other code reads through
 * IHolderFactory. Each Create call rebuilds its own list from scratch, while the setters let a
 * caller replace a list whole.
 */
#pragma once

#include "engine/core/Math.h"
#include "game/AssetManagement/IAssets.h"
#include "game/Factory/IHolderFactory.h"
#include "game/Factory/IMenuFactory.h"
#include "game/Services/ServicePtr.h"

namespace Factory {

// The cells stand at the HUD's anchors, moved by a fixed offset; the new-items stands at the window's places.
class HolderFactory final : public IHolderFactory {
public:
    static constexpr int MAXHolderCount = 8;
    // Also the smallest number of places CreateNewItemsHolders accepts; with fewer it throws.
    static constexpr int NewItemsHolderCount = 6;
    static constexpr std::string_view ModelHolderPath = "ModelHolder/ModelHolder";
    static constexpr std::string_view NewItemHolderPath = "ModelHolder/NewItemHolder";
    // Added in world space to cells and stands alike, so it moves them along z only.
    static constexpr Engine::Vector3 Offset{0.0F, 0.0F, -0.4F};
    // Euler angles, turned into a quaternion for the cells; the stands are created without it.
    static constexpr Engine::Vector3 HolderRotation{-90.0F, 0.0F, 0.0F};

    HolderFactory(Services::ServicePtr<AssetManagement::IAssets> assets,
                  Services::ServicePtr<IMenuFactory> menuFactory);

    void Initialization() override {}
    void CreateModelHolders() override;
    void CreateNewItemsHolders(std::span<const Engine::Ref<Engine::Transform>> folders) override;

    [[nodiscard]] const std::vector<Engine::Ref<GameLogic::ModelHolder>>& ModelHolders() const override {
        return _modelHolders;
    }
    // Takes the list as given: no cell is created or checked, so its length may differ from
    // MAXHolderCount.
    void SetModelHolders(std::vector<Engine::Ref<GameLogic::ModelHolder>> holders) override {
        _modelHolders = std::move(holders);
    }
    [[nodiscard]] const std::vector<Engine::Ref<Engine::GameObject>>& NewItemsHolders() const override {
        return _newItemsHolders;
    }
    void SetNewItemsHolders(std::vector<Engine::Ref<Engine::GameObject>> holders) override {
        _newItemsHolders = std::move(holders);
    }

private:
    Services::ServicePtr<AssetManagement::IAssets> _assets;
    Services::ServicePtr<IMenuFactory> _menuFactory;
    std::vector<Engine::Ref<GameLogic::ModelHolder>> _modelHolders;
    std::vector<Engine::Ref<Engine::GameObject>> _newItemsHolders;
};

} // namespace Factory

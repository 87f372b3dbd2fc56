#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Services/IService.h"

#include <span>
#include <string_view>
#include <vector>

namespace GameLogic {
class ModelHolder;
}

namespace Factory {

// Builds the holder cells of the game scene and the stands of the new-items window.
class IHolderFactory : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "Factory.IHolderFactory";

    // Builds the row of holder cells over the HUD's anchors (the HUD must exist), left to right; the last one
    // is the extra cell.
    virtual void CreateModelHolders() = 0;
    // Builds one stand at each of the first six places of the new-items window, each a child of its place.
    virtual void CreateNewItemsHolders(std::span<const Engine::Ref<Engine::Transform>> folders) = 0;

    // The cells of the current game scene, left to right.
    [[nodiscard]] virtual const std::vector<Engine::Ref<::GameLogic::ModelHolder>>& ModelHolders() const = 0;
    virtual void SetModelHolders(std::vector<Engine::Ref<::GameLogic::ModelHolder>> holders) = 0;
    // The stands of the new-items window, in place order.
    [[nodiscard]] virtual const std::vector<Engine::Ref<Engine::GameObject>>& NewItemsHolders() const = 0;
    virtual void SetNewItemsHolders(std::vector<Engine::Ref<Engine::GameObject>> holders) = 0;
};

} // namespace Factory

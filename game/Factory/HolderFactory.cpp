/*
 * Places two sets of objects in the world: the holder cells at the HUD's anchors and the stands at
 * the places of the new-items window. Both take the anchor's world position, add the same offset,
 * instantiate a prefab by path and keep a reference in a list in anchor order. The cells need the
 * HUD from the menu factory, so it has to exist before they are created.
 */
#include "game/Factory/HolderFactory.h"

#include "engine/ui/RectTransform.h"
#include "game/GameLogic/Hud/Hud.h"
#include "game/GameLogic/ModelHolder.h"

#include <stdexcept>

namespace Factory {

namespace {

// A rect of a canvas drawn through a camera has its place in the world in front of that camera.
Engine::Vector3 WorldPositionOf(const Engine::Transform& anchor) {
    // The cast gives null for a plain transform, which then falls through to its ordinary
    // position.
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(&anchor)) {
        return rect->WorldPosition();
    }
    return anchor.Position();
}

} // namespace

HolderFactory::HolderFactory(Services::ServicePtr<AssetManagement::IAssets> assets,
                             Services::ServicePtr<IMenuFactory> menuFactory)
    : _assets(assets), _menuFactory(menuFactory) {}

void HolderFactory::CreateModelHolders() {
    _modelHolders.clear();
    auto* hud = _menuFactory->Hud().Value().GetComponent<GameLogic::Hud>();
    if (!hud) {
        throw std::runtime_error("The HUD has no anchors for the holder cells");
    }
    const Engine::Quaternion rotation = Engine::EulerToQuaternion(HolderRotation);
    // Cell i belongs to anchor i, so the HUD needs at least eight anchors. With the offset, an
    // anchor at z 5 puts its cell at z 4.6.
    for (int i = 0; i < MAXHolderCount; ++i) {
        const Engine::Vector3 at =
            WorldPositionOf(hud->holders.at(static_cast<std::size_t>(i))->GetTransform()) + Offset;
        Engine::Ref<Engine::GameObject> cell = _assets->Instantiate(ModelHolderPath, at, rotation);
        auto* holder = cell->GetComponent<GameLogic::ModelHolder>();
        if (!holder) {
            throw std::runtime_error(std::string(ModelHolderPath) + " has no ModelHolder");
        }
        _modelHolders.emplace_back(*holder);
    }
}

void HolderFactory::CreateNewItemsHolders(std::span<const Engine::Ref<Engine::Transform>> folders) {
    // Checked before the old list is cleared, so a refused call leaves the earlier stands listed.
    // Places after the sixth are ignored.
    if (folders.size() < static_cast<std::size_t>(NewItemsHolderCount)) {
        throw std::invalid_argument("The new-items window has fewer than six places for stands");
    }
    _newItemsHolders.clear();
    for (int i = 0; i < NewItemsHolderCount; ++i) {
        Engine::Transform& folder = folders[static_cast<std::size_t>(i)].Value();
        Engine::Ref<Engine::GameObject> stand =
            _assets->Instantiate(NewItemHolderPath, WorldPositionOf(folder) + Offset);
        stand->GetTransform().SetParent(&folder, true);
        _newItemsHolders.push_back(stand);
    }
}

} // namespace Factory

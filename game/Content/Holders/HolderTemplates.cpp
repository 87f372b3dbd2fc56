#include "game/Content/Holders/HolderTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "game/Content/Holders/StandFit.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Factory/HolderFactory.h"
#include "game/GameLogic/Model.h"
#include "game/GameLogic/ModelHolder.h"
#include "game/GameLogic/NewItemsModelHolder.h"
#include "game/GameLogic/RotateModel.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <numbers>
#include <string>

namespace Content {

namespace {

using Engine::Color;
using Engine::Matrix4x4;
using Engine::Mesh;
using Engine::Vector3;
namespace Build = Engine::MeshBuilder;
namespace Palette = Look::LookPalette;

// A cell's own space: its face is the x-y plane and +z points at the camera. The scale makes an item, which
// a cell shows at a third of its size, fit inside the tile.
constexpr float CellScale = 0.7F;
constexpr float TileSize = 0.37F;
constexpr float RimWidth = 0.02F;

Matrix4x4 At(Vector3 offset) {
    return glm::translate(Matrix4x4(1.0F), offset);
}

// A rounded rim with a lighter face sunk a little into it.
Mesh Tile(Color rim, Color face) {
    Mesh tile;
    tile.Append(Build::RoundedBox({TileSize, TileSize, 0.05F}, 0.06F, 3, rim), At({0, 0, -0.035F}));
    const float inner = TileSize - 2.0F * RimWidth;
    tile.Append(Build::RoundedBox({inner, inner, 0.03F}, 0.05F, 3, face), At({0, 0, -0.012F}));
    return tile;
}

Mesh ClosedTile() {
    Mesh tile = Tile(Palette::DisabledLip, Palette::DisabledBottom);
    const Color lock = Palette::InkSoft;
    tile.Append(Build::RoundedBox({0.13F, 0.1F, 0.03F}, 0.02F, 3, lock), At({0, -0.025F, 0.012F}));
    Matrix4x4 shackle = At({0, 0.03F, 0.012F});
    shackle = glm::rotate(shackle, std::numbers::pi_v<float> / 2.0F, Vector3(1, 0, 0));
    tile.Append(Build::Torus(0.042F, 0.013F, 24, 8, lock), shackle);
    return tile;
}

Engine::GameObject& Look(Engine::GameObject& cell, const char* name, std::shared_ptr<const Mesh> mesh) {
    Engine::GameObject& look = Engine::GameObject::Create(name);
    look.GetTransform().SetParent(&cell.GetTransform(), false);
    auto& renderer = look.AddComponent<Engine::MeshRenderer>(std::move(mesh));
    renderer.castShadows = false;
    return look;
}

void BuildModelHolder(Engine::GameObject& root) {
    static const auto openTile = std::make_shared<const Mesh>(Tile(Palette::RowOutline, Palette::Row));
    static const auto closedTile = std::make_shared<const Mesh>(ClosedTile());
    root.GetTransform().SetLocalScale(Vector3(CellScale));
    auto& holder = root.AddComponent<GameLogic::ModelHolder>();
    holder.SetLooks(Look(root, "Open", openTile), Look(root, "Closed", closedTile));
}

// A stand shows its item in the window's plane, far behind the field, as large as the place the window gives
// it. The stand and its item are drawn above the window.
constexpr float StandScale = 3.4F;
constexpr float StandRadius = 0.35F;

void BuildNewItemHolder(Engine::GameObject& root) {
    static const auto stand =
        std::make_shared<const Mesh>(Build::Cylinder(StandRadius, 0.06F, 32, Palette::RowOutline));
    root.GetTransform().SetLocalScale(Vector3(StandScale));
    root.AddComponent<StandFit>().width = 2.0F * StandRadius;
    root.SetLayer(GameLogic::Model::NewItemsLayer);
    Engine::GameObject& look = Look(root, "Stand", stand);
    look.GetTransform().SetLocalPosition({0, -0.4F, 0});
    look.SetLayer(GameLogic::Model::NewItemsLayer);
    auto& holder = root.AddComponent<GameLogic::NewItemsModelHolder>();
    holder.rotateModel = &root.AddComponent<GameLogic::RotateModel>();
}

} // namespace

void RegisterHolderTemplates(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(std::string(Factory::HolderFactory::ModelHolderPath), BuildModelHolder);
    resources.RegisterTemplate(std::string(Factory::HolderFactory::NewItemHolderPath), BuildNewItemHolder);
}

} // namespace Content

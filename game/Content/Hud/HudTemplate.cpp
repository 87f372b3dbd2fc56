#include "game/Content/Hud/HudTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/Content/Hud/CellRow.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/UiRect.h"
#include "game/Factory/MenuFactory.h"
#include "game/GameLogic/Hud/Hud.h"

#include <string>

namespace Content {

namespace {

using Engine::RectTransform;
namespace Metrics = Look::LookMetrics;

constexpr float RowWidth = 1000.0F;

// A band across the bottom of the screen, its centre at `centre` above the bottom edge.
RectTransform& BottomBand(RectTransform& parent, std::string name, float centre, float height, float width) {
    RectTransform& band = Look::UiRect::Create(parent, std::move(name));
    band.SetAnchorMin({0.5F, 0.0F});
    band.SetAnchorMax({0.5F, 0.0F});
    band.SetPivot({0.5F, 0.5F});
    band.SetAnchoredPosition({0.0F, centre});
    band.SetSizeDelta({width, height});
    return band;
}

void BuildHud(Engine::GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas.planeDistance = HudPlaneDistance;
    // Below the windows' root, whose windows cover the HUD.
    canvas.sortingOrder = -1;
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080.0F, 1920.0F});
    scaler.SetMatchWidthOrHeight(0.0F);
    auto& hud = root.AddComponent<GameLogic::Hud>();

    // The top of the screen keeps the time bar with its stars, the level's number and the pause button; the
    // band below the row keeps the booster buttons. Neither takes a touch where there is nothing to press, so
    // taps on the field reach the items.
    RectTransform& top = Look::UiRect::Create(rect, "Top");
    Look::UiRect::TopBand(top, Metrics::ScreenMargin, 200.0F, Metrics::ScreenMargin);
    BottomBand(rect, "Boosters", 100.0F, 150.0F, RowWidth);

    // The anchors are laid out by the row itself, from the camera's view, when the HUD is made.
    RectTransform& row = Look::UiRect::Create(rect, "Holders");
    row.GetGameObject().AddComponent<CellRow>();
    for (std::size_t i = 0; i < GameLogic::Hud::HolderCount; ++i) {
        RectTransform& anchor = Look::UiRect::Create(row, "Holder" + std::to_string(i + 1));
        hud.holders[i] = anchor.GetGameObject();
    }
}

} // namespace

void RegisterHudTemplate(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(std::string(Factory::MenuFactory::HudPath), BuildHud);
}

} // namespace Content

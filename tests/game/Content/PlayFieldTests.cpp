/*
 * Checks the play field as a physical box and as a picture on the screen. The fixture registers
 * the item templates and builds the field; two tests drop a repeatable heap, let it settle and
 * look at where items rest and what a tap hits. The other two resize the screen, set the camera
 * for that size and measure projected points. Screen size is global, so those two put 540x960 back
 * when they end.
 */
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/Content/Hud/HudLayout.h"
#include "game/Content/Hud/HudTemplate.h"
#include "game/Content/Items/ItemTemplates.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/PlayField.h"
#include "game/GameLogic/Model.h"
#include "tests/support/HeadlessApp.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Content::PlayField;

class Field : public TestSupport::HeadlessAppTest {
protected:
    // The templates must be registered before DropHeap loads them by path.
    Field() {
        Content::RegisterItemTemplates(app->GetResources());
        PlayField::Build();
    }

    // A level's heap: kinds in turn, over the field, from the spawn heights, turned at random.
    std::vector<Engine::GameObject*> DropHeap(int count) {
        std::vector<std::string> kinds;
        for (const auto& entry :
             std::filesystem::directory_iterator(app->GetResources().Root() / "Models/ItemsForLevel")) {
            kinds.push_back(entry.path().stem().string());
        }
        // A directory scan has no fixed order; without sorting, the same seed would drop different
        // kinds on different machines.
        std::sort(kinds.begin(), kinds.end());
        // A fixed seed gives the same places and turns on each run. Adding or moving a random call
        // below changes the whole heap, and with it what the tests see.
        Engine::Random::InitState(7);
        std::vector<Engine::GameObject*> items;
        for (int i = 0; i < count; ++i) {
            // The index wraps around, so with 42 kinds item 42 is the first kind again. The folder
            // must hold at least one file, or the remainder would divide by zero.
            const auto source =
                Engine::Resources::Load<Engine::Template>("Models/ItemsForLevel/" + kinds[i % kinds.size()]);
            // The values inside the braces are evaluated from left to right, so x, y and z draw
            // from the generator in a fixed order.
            const Engine::Vector3 at{Engine::Random::Range(-2.4F, 2.4F), Engine::Random::Range(2.0F, 9.0F),
                                     Engine::Random::Range(-2.4F, 5.9F)};
            items.push_back(&Engine::Resources::Instantiate(*source, at, Engine::Random::Rotation()));
        }
        return items;
    }
};

TEST_F(Field, AHeapDroppedFromTheSpawnHeightsRestsInsideTheFieldAndSleeps) {
    const auto items = DropHeap(60);
    // Five seconds at 60 frames a second for the heap to fall and settle.
    Step(300);
    for (const Engine::GameObject* item : items) {
        const Engine::Vector3 p = item->GetTransform().Position();
        const std::string name = item->GetComponent<GameLogic::Model>()->key;
        EXPECT_TRUE(p.x > PlayField::MinX && p.x < PlayField::MaxX && p.z > PlayField::MinZ &&
                    p.z < PlayField::MaxZ)
            << name << " left the field at " << p.x << ", " << p.z;
        // The small allowance lets an item's origin lie slightly below the floor's surface without
        // counting as fallen through.
        EXPECT_GT(p.y, -0.05F) << name << " went through the floor";
        EXPECT_LT(p.y, 3.0F) << name << " did not settle";
        // Position alone would also pass for an item that is still rolling; sleep shows that the
        // heap has really come to rest.
        EXPECT_TRUE(item->GetComponent<Engine::Rigidbody>()->IsSleeping()) << name << " still moves";
    }
}

TEST_F(Field, ATapThroughAnItemsScreenPointPicksThatItem) {
    const auto items = DropHeap(30);
    Step(300);
    Engine::Camera* camera = Engine::Camera::WithTag(PlayField::CameraTag);
    ASSERT_NE(camera, nullptr);
    // The highest item is chosen because it is the least likely to be hidden behind another one.
    // max_element needs a heap that is not empty.
    const Engine::GameObject* top = *std::max_element(items.begin(), items.end(), [](auto* a, auto* b) {
        return a->GetTransform().Position().y < b->GetTransform().Position().y;
    });
    const Engine::Vector3 screen = camera->WorldToScreenPoint(top->GetTransform().Position());
    EXPECT_TRUE(screen.x > 0 && screen.x < 540 && screen.y > 0 && screen.y < 960) << "the field is on screen";
    Engine::RaycastHit hit;
    // Only the item layer is in the mask, so walls and floor cannot take the hit.
    ASSERT_TRUE(Engine::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y}), 100.0F,
                                         1 << Content::FieldItemLayer, hit));
    EXPECT_EQ(hit.gameObject, top);
}

// The walls' tops seen from the camera stand between the HUD's top band and the row of cells, inside the
// screen's sides, on a tall phone and on a tablet.
TEST_F(Field, TheCameraFitsTheWalledFieldBetweenTheTopBandAndTheRow) {
    Engine::Camera* camera = Engine::Camera::WithTag(PlayField::CameraTag);
    ASSERT_NE(camera, nullptr);
    // The shapes are 9:16, 3:4 and 9:20, so the field is tried on screens both wider and narrower
    // than the reference.
    const struct { int width, height; } sizes[] = {{540, 960}, {1200, 1600}, {1080, 2400}};
    const float top = PlayField::VisibleWallHeight;
    // The outer side of the wall, so the wall's thickness has to fit on the screen too.
    const float edge = PlayField::MaxX + PlayField::WallThickness;
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // The screen size comes first, as projection to pixels depends on it. Position and field
        // of view are then set by hand for that size.
        Engine::Screen::SetSize(size.width, size.height);
        camera->GetTransform().SetPosition(PlayField::CameraPosition(size.width, size.height));
        camera->fieldOfView = PlayField::FieldOfView(size.width, size.height);
        // Turns canvas units into pixels, so the HUD's layout values can be compared with
        // projected points.
        const float unit = Content::Look::ScreenBuilder::ScaleFactorFor(size.width, size.height);
        const Engine::Vector3 farLeft =
            camera->WorldToScreenPoint({-edge, top, PlayField::MaxZ + PlayField::WallThickness});
        const Engine::Vector3 nearRight =
            camera->WorldToScreenPoint({edge, top, PlayField::MinZ - PlayField::WallThickness});
        // FieldTop is measured down from the screen's top and FieldBottom up from its bottom. Both
        // checks allow one pixel for rounding.
        EXPECT_LE(farLeft.y, static_cast<float>(size.height) - Content::HudLayout::FieldTop * unit + 1.0F);
        EXPECT_GE(nearRight.y, Content::HudLayout::FieldBottom * unit - 1.0F);
        EXPECT_GT(farLeft.x, 0.0F);
        EXPECT_LT(nearRight.x, static_cast<float>(size.width));
    }
    Engine::Screen::SetSize(540, 960);
}

// A length at the HUD's plane in front of the camera (a holder cell under the row) covers the same canvas
// units on every shape of screen as on a 9:16 phone, so the cells neither crowd nor shrink on a tall phone.
TEST_F(Field, WhatStandsAtTheHudsPlaneKeepsItsCanvasSizeOnEveryShape) {
    Engine::Camera* camera = Engine::Camera::WithTag(PlayField::CameraTag);
    ASSERT_NE(camera, nullptr);
    constexpr float CellSpacing = 0.285F; // world units from one cell's centre to the next
    // Returns the width of one cell spacing in canvas units. Calling it leaves the screen and the
    // camera set to the given size.
    const auto canvasUnitsOfACell = [&](int width, int height) {
        Engine::Screen::SetSize(width, height);
        camera->GetTransform().SetPosition(PlayField::CameraPosition(width, height));
        camera->fieldOfView = PlayField::FieldOfView(width, height);
        // The third coordinate is the distance from the camera, so this is the world point at the
        // HUD's plane behind that pixel.
        const Engine::Vector3 middle =
            camera->ScreenToWorldPoint({0.5F * static_cast<float>(width), 300.0F, Content::HudPlaneDistance});
        // Projecting the point and a copy shifted by one spacing gives the spacing in pixels;
        // dividing by the scale factor removes the resolution.
        const float pixels = camera->WorldToScreenPoint(middle + Engine::Vector3(CellSpacing, 0.0F, 0.0F)).x -
                             camera->WorldToScreenPoint(middle).x;
        return pixels / Content::Look::ScreenBuilder::ScaleFactorFor(width, height);
    };
    // Measured and not written down as a number, so the test compares shapes with each other.
    // 540x960 has the same proportions and should differ only in resolution.
    const float reference = canvasUnitsOfACell(1080, 1920);
    const struct { int width, height; } sizes[] = {{540, 960}, {1200, 1600}, {1080, 2400}, {720, 1600}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        EXPECT_NEAR(canvasUnitsOfACell(size.width, size.height), reference, 0.01F * reference);
    }
    Engine::Screen::SetSize(540, 960);
}

} // namespace

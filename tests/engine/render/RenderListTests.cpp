/*
 * Builds small scenes in a headless app and checks what BuildRenderList takes from them: meshes
 * with their world matrices, the camera, the light, the ambient settings and the 2D overlay. Test
 * objects carry a number, in the red of a mesh's tint or the x of a quad, so the content and order
 * of a finished list read as a row of numbers. One list is reused within a test, since each build
 * must replace what the last one left. Layer, ambient and shadow settings are global, so the tests
 * that change them set them again afterwards.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/HeadlessApp.h"

#include <functional>
#include <gmock/gmock.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::RenderList;
using Engine::Vector3;
using testing::ElementsAre;

// Fails to draw, as game code may.
class Broken : public Engine::Component, public Engine::IDrawable2D {
public:
    void Draw(Engine::DrawList2D& /*list*/) const override { throw std::runtime_error("broken panel"); }
};

// Draws one quad whose x names it.
class Marker : public Engine::Component, public Engine::IDrawable2D {
public:
    Marker(float id, int order) : _id(id), _order(order) {}
    [[nodiscard]] int DrawOrder() const override { return _order; }
    void Draw(Engine::DrawList2D& list) const override {
        Engine::Quad2D quad;
        quad.rect = {_id, 0, 10, 10};
        list.Add(quad);
    }

private:
    float _id;
    int _order;
};

class RenderListBuilding : public TestSupport::HeadlessAppTest {
protected:
    // The object starts as a root and is hung under the parent afterwards. The number travels as
    // the red of the tint, which the build copies into the draw.
    GameObject& MeshObject(const std::string& name, float id, GameObject* parent = nullptr) {
        GameObject& object = GameObject::Create(name);
        if (parent) {
            object.GetTransform().SetParent(&parent->GetTransform(), false);
        }
        object.AddComponent<MeshRenderer>(cube, Color{id, 0, 0, 1});
        return object;
    }

    GameObject& MarkerObject(float id, int order, GameObject* parent = nullptr) {
        GameObject& object = GameObject::Create("marker " + std::to_string(id));
        if (parent) {
            object.GetTransform().SetParent(&parent->GetTransform(), false);
        }
        object.AddComponent<Marker>(id, order);
        return object;
    }

    // Reads only the ordinary meshes; those drawn above the UI are in a list of their own and do
    // not appear here.
    std::vector<float> MeshIds() const {
        std::vector<float> ids;
        for (const Engine::MeshDraw& draw : list.meshes) {
            ids.push_back(draw.tint.r);
        }
        return ids;
    }

    std::vector<float> OverlayIds() const {
        std::vector<float> ids;
        for (const Engine::Quad2D& quad : list.overlay.Quads()) {
            ids.push_back(quad.rect.x);
        }
        return ids;
    }

    // One mesh serves all objects, and comparing pointers shows that a draw refers to this mesh
    // and not to a copy.
    std::shared_ptr<const Engine::Mesh> cube =
        std::make_shared<Engine::Mesh>(Engine::MeshBuilder::Box({1, 1, 1}));
    RenderList list;
};

// Of the nine objects only 1, 8 and 9 may appear: 2 and 4 are inactive, 5 hangs under an inactive
// parent, 3 has its renderer disabled, 6 has no mesh and 7 is destroyed.
TEST_F(RenderListBuilding, CollectsOnlyActiveEnabledRenderersWithTheirWorldMatrices) {
    MeshObject("shown", 1);
    MeshObject("hidden", 2).SetActive(false);
    MeshObject("disabled", 3).GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject& hiddenParent = MeshObject("hidden parent", 4);
    MeshObject("child of hidden", 5, &hiddenParent);
    hiddenParent.SetActive(false);
    MeshObject("no mesh", 6).GetComponent<MeshRenderer>()->mesh = nullptr;
    // No frame is stepped before the build, so a destroyed object has to drop out of the list at
    // once and not at the end of the frame.
    Engine::Destroy(MeshObject("destroyed", 7));
    GameObject& parent = MeshObject("parent", 8);
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    GameObject& child = MeshObject("child", 9, &parent);
    child.GetTransform().SetLocalPosition({1, 1, 0});
    child.GetComponent<MeshRenderer>()->castShadows = false;

    for (int frame = 0; frame < 2; ++frame) {
        Engine::BuildRenderList(World(), 540, 960, list);
        ASSERT_THAT(MeshIds(), ElementsAre(1, 8, 9))
            << "frame " << frame << ": the list is rebuilt, not appended";
    }
    const Engine::MeshDraw& childDraw = list.meshes[2];
    const Vector3 origin(childDraw.localToWorld * Engine::Vector4(0, 0, 0, 1));
    // The child's local (1, 1, 0) is doubled to (2, 2, 0), turned 90 degrees about y to (0, 2, -2)
    // and moved by 10 along x.
    EXPECT_NEAR(glm::distance(origin, Vector3(10, 2, -2)), 0.0F, 1e-5F) << "the parent's pose applies";
    const Engine::Matrix4x4 expected = child.GetTransform().LocalToWorldMatrix();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(childDraw.localToWorld[column][row], expected[column][row], 1e-5F);
        }
    }
    EXPECT_FALSE(childDraw.castShadows);
    EXPECT_TRUE(list.meshes[0].castShadows);
    EXPECT_EQ(list.meshes[0].mesh, cube);
}

TEST_F(RenderListBuilding, MeshesOnTheLayersDrawnAboveTheUiGoToTheirOwnList) {
    MeshObject("field", 1).SetLayer(8);
    MeshObject("on a stand", 2).SetLayer(9);
    MeshObject("default layer", 3);
    // One bit per layer, here layer 9. The mask is cleared right after the build and before the
    // checks, so a failing assertion cannot leave it set for other tests.
    Engine::RenderSettings::SetAboveUiLayers(1U << 9);
    Engine::BuildRenderList(World(), 540, 960, list);
    Engine::RenderSettings::SetAboveUiLayers(0);
    EXPECT_THAT(MeshIds(), ElementsAre(1, 3));
    ASSERT_EQ(list.meshesAboveUi.size(), 1U);
    EXPECT_EQ(list.meshesAboveUi[0].tint.r, 2);

    Engine::BuildRenderList(World(), 540, 960, list);
    EXPECT_THAT(MeshIds(), ElementsAre(1, 2, 3)) << "without such layers every mesh is drawn beneath the UI";
    EXPECT_TRUE(list.meshesAboveUi.empty());
}

TEST_F(RenderListBuilding, TakesTheMainCameraTheFirstActiveLightAndTheAmbientLight) {
    Engine::BuildRenderList(World(), 800, 400, list);
    EXPECT_FALSE(list.hasCamera);
    EXPECT_EQ(list.light.intensity, 0.0F) << "without a light only the ambient light is left";

    // Made before the main camera, so that only the tag, and not the order of creation, can pick
    // the right one.
    GameObject& side = GameObject::Create("side camera");
    side.AddComponent<Engine::Camera>().backgroundColor = Color::Black();
    GameObject& main = GameObject::Create("main camera");
    main.SetTag("MainCamera");
    main.GetTransform().SetPosition({0, 8, -6});
    main.GetTransform().SetEulerAngles({50, 0, 0});
    Engine::Camera& camera = main.AddComponent<Engine::Camera>();
    camera.backgroundColor = Color::FromHex(0x334455);

    GameObject& off = GameObject::Create("switched-off light");
    // The three lights have intensities 5, 1.5 and 9, so the one found in the list tells which was
    // taken: neither the first made, which is inactive, nor the brightest.
    off.AddComponent<Engine::Light>().intensity = 5.0F;
    off.SetActive(false);
    GameObject& sun = GameObject::Create("sun");
    // A pitch of 90 degrees turns the forward direction straight down, which gives the direction
    // of -1 in y checked below.
    sun.GetTransform().SetEulerAngles({90, 0, 0});
    Engine::Light& light = sun.AddComponent<Engine::Light>();
    light.intensity = 1.5F;
    light.color = Color::FromHex(0xFFEEDD);
    light.shadowStrength = 0.7F;
    GameObject::Create("second light").AddComponent<Engine::Light>().intensity = 9.0F;
    Engine::RenderSettings::SetAmbientLight(Color::FromHex(0x101820));
    Engine::RenderSettings::SetShadowDistance(25.0F);

    Engine::BuildRenderList(World(), 800, 400, list);
    EXPECT_TRUE(list.hasCamera);
    EXPECT_EQ(list.width, 800);
    EXPECT_EQ(list.height, 400);
    EXPECT_EQ(list.view, camera.ViewMatrix());
    // The list is built for 800 by 400, an aspect of 2.
    EXPECT_EQ(list.projection, camera.ProjectionMatrix(2.0F)) << "the aspect of the view being drawn";
    EXPECT_EQ(list.cameraPosition, Vector3(0, 8, -6));
    EXPECT_EQ(list.clearColor, Color::FromHex(0x334455));
    EXPECT_FLOAT_EQ(list.light.intensity, 1.5F);
    EXPECT_EQ(list.light.color, Color::FromHex(0xFFEEDD));
    EXPECT_FLOAT_EQ(list.light.shadowStrength, 0.7F);
    EXPECT_NEAR(list.light.direction.y, -1.0F, 1e-5F) << "the light travels along its forward";
    EXPECT_EQ(list.ambient, Color::FromHex(0x101820));
    EXPECT_EQ(list.shadowDistance, 25.0F);
    // These settings outlive the scene, so the values set above must not stay for later tests. The
    // checks before this point are EXPECTs, which carry on after a failure, so a failed one does
    // not skip these lines.
    Engine::RenderSettings::SetAmbientLight(Color::FromHex(0x5A6478));
    Engine::RenderSettings::SetShadowDistance(50.0F);
}

// Draw order sorts the whole overlay first: 3 has -1, the zeros follow and 5 has 2. Within the
// zeros the hierarchy is walked parent first, giving 1, 2, 11, then 4, 9, 6, then the root 10. A
// child does not inherit its parent's order, so 6 comes before its parent 5. Neither 7, inactive,
// nor 8, disabled, is drawn.
TEST_F(RenderListBuilding, DrawsTheOverlayByDrawOrderThenHierarchyOrder) {
    GameObject& a = MarkerObject(1, 0);
    MarkerObject(2, 0, &a);
    MarkerObject(3, -1, &a);
    GameObject& b = MarkerObject(4, 0);
    GameObject& b1 = MarkerObject(5, 2, &b);
    MarkerObject(6, 0, &b1);
    MarkerObject(7, 0).SetActive(false);
    MarkerObject(8, -5).GetComponent<Marker>()->SetEnabled(false);
    // Made last, but placed first among b's children: hierarchy order is sibling order.
    MarkerObject(9, 0, &b).GetTransform().SetAsFirstSibling();
    // A root made after b's subtree, then an object made last but moved under a: drawn where it hangs.
    MarkerObject(10, 0);
    MarkerObject(11, 0).GetTransform().SetParent(&a.GetTransform());

    GameObject::Create("broken").AddComponent<Broken>();

    Engine::BuildRenderList(World(), 540, 960, list);
    EXPECT_THAT(OverlayIds(), ElementsAre(3, 1, 2, 11, 4, 9, 6, 10, 5))
        << "a failing drawable loses only its own";
    // The exception must be caught within the build, with its text logged, so that the other
    // drawables still reach the list.
    EXPECT_TRUE(log.Contains("broken panel"));
}

// The overlay is built after every change to one living scene, so an order remembered from an
// earlier build and not brought up to date would show as a wrong row of numbers.
TEST_F(RenderListBuilding, TheOverlayFollowsDrawablesAsTheyComeGoAndMove) {
    GameObject& a = MarkerObject(1, 0);
    GameObject& x = MarkerObject(5, 0, &a);
    GameObject& b = MarkerObject(2, 0);
    GameObject& c = MarkerObject(3, 0);
    struct Change {
        std::string name;
        std::function<void()> apply;
        std::vector<float> drawn;
    };
    // Rows build on one another and cannot be reordered: each applies its change to the scene left
    // by the row before and gives the whole overlay expected then. The lambdas hold references to
    // the objects, so no row may use b once it is destroyed. When one of x's two markers is
    // disabled, GetComponent finds the first, so 5 goes and 6 stays.
    const std::vector<Change> changes = {
        {"as made", [] {}, {1, 5, 2, 3}},
        {"a root moves under another", [&] { c.GetTransform().SetParent(&a.GetTransform()); }, {1, 5, 3, 2}},
        {"a child becomes the first sibling", [&] { c.GetTransform().SetAsFirstSibling(); }, {1, 3, 5, 2}},
        {"an object is destroyed", [&] { Engine::Destroy(b); }, {1, 3, 5}},
        {"its end of frame comes", [&] { Step(); }, {1, 3, 5}},
        {"a drawable is added to an object that has one",
         [&] { x.AddComponent<Marker>(6.0F, 0); },
         {1, 3, 5, 6}},
        {"one of them is disabled", [&] { x.GetComponent<Marker>()->SetEnabled(false); }, {1, 3, 6}},
        {"a new root comes", [&] { MarkerObject(7, 0); }, {1, 3, 6, 7}},
        {"an object is deactivated", [&] { c.SetActive(false); }, {1, 6, 7}},
        {"a parent's transform is replaced", [&] { a.AddComponent<Engine::Transform>(); }, {1, 6, 7}},
    };
    for (const Change& change : changes) {
        // Names the row in any failure message, as all rows share the same check.
        SCOPED_TRACE(change.name);
        change.apply();
        Engine::BuildRenderList(World(), 540, 960, list);
        EXPECT_THAT(OverlayIds(), testing::ElementsAreArray(change.drawn));
    }
}

} // namespace

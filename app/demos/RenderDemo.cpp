/*
 * Builds a fixed scene in code: camera, sun and ambient light, a walled room, a set of primitive
 * shapes, a card, a click marker and a controller. AddMesh makes the objects that carry a mesh,
 * and Build keeps references to the few that others need. The marker and the controller come last
 * because they are handed the card, camera, light and shapes made before them. The field's edges
 * and the shapes' sizes are constants, so that the geometry and the values given to those
 * components agree.
 */
#include "app/demos/RenderDemo.h"

#include "app/demos/ClickMarker.h"
#include "app/demos/DemoCard.h"
#include "app/demos/DemoController.h"
#include "app/demos/DemoPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scenes.h"

#include <memory>
#include <string>

namespace Demos {

namespace {

// The floor matches the game's field: x from -3 to 3, z from -3 to 6.5, its top at y = 0.
constexpr float FieldLeft = -3.0F;
constexpr float FieldRight = 3.0F;
constexpr float FieldNear = -3.0F;
constexpr float FieldFar = 6.5F;
constexpr float WallHeight = 0.5F;
// The walls stand outside the field's edges, so their thickness adds to the room and takes nothing
// from the floor.
constexpr float WallThickness = 0.3F;

constexpr float SphereRadius = 0.8F;
// The whole height, tip to tip: the capsule stands on the floor with its centre at half of it.
constexpr float CapsuleHeight = 2.0F;
constexpr float MarkerThickness = 0.06F;

// Takes the mesh by value and moves it into shared, constant storage for the renderer. The object
// is returned for callers that add components to it or pass its transform on.
Engine::GameObject& AddMesh(const std::string& name, Engine::Mesh mesh, const Engine::Vector3& position,
                            const Engine::Vector3& eulerDegrees = Engine::Vector3(0.0F),
                            bool castShadows = true) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(eulerDegrees);
    auto& renderer =
        object.AddComponent<Engine::MeshRenderer>(std::make_shared<const Engine::Mesh>(std::move(mesh)));
    renderer.castShadows = castShadows;
    return object;
}

void BuildRoom() {
    // The floor is 6 wide and 9.5 deep. Its middle is at x = 0 but z = 1.75, as the field reaches
    // further away from the origin than towards the near side.
    const float width = FieldRight - FieldLeft;
    const float depth = FieldFar - FieldNear;
    const float middleX = (FieldLeft + FieldRight) * 0.5F;
    const float middleZ = (FieldNear + FieldFar) * 0.5F;
    // A slab whose top is the floor plane; it casts no shadow, it only takes them.
    AddMesh("Floor", Engine::MeshBuilder::Box({width, 0.2F, depth}, DemoPalette::Floor),
            {middleX, -0.1F, middleZ}, {}, false);
    // Half a thickness outwards puts a wall's inner face on the field's edge: the left wall is
    // centred at x = -3.15 and spans -3.3 to -3.
    const float halfWall = WallThickness * 0.5F;
    // The side walls run past the floor by one thickness at both ends, 9.5 + 0.6 = 10.1, and fill
    // the corners. The end walls are just as wide as the floor, so no two walls overlap there.
    const Engine::Vector3 sideSize(WallThickness, WallHeight, depth + 2.0F * WallThickness);
    const Engine::Vector3 endSize(width, WallHeight, WallThickness);
    AddMesh("Wall Left", Engine::MeshBuilder::Box(sideSize, DemoPalette::Wall),
            {FieldLeft - halfWall, WallHeight * 0.5F, middleZ});
    AddMesh("Wall Right", Engine::MeshBuilder::Box(sideSize, DemoPalette::Wall),
            {FieldRight + halfWall, WallHeight * 0.5F, middleZ});
    AddMesh("Wall Near", Engine::MeshBuilder::Box(endSize, DemoPalette::Wall),
            {middleX, WallHeight * 0.5F, FieldNear - halfWall});
    AddMesh("Wall Far", Engine::MeshBuilder::Box(endSize, DemoPalette::Wall),
            {middleX, WallHeight * 0.5F, FieldFar + halfWall});
}

} // namespace

void RenderDemo::Register(Engine::Scenes& scenes) {
    scenes.Register(std::string(SceneName), &RenderDemo::Build);
}

void RenderDemo::Build() {
    using Engine::MeshBuilder::Extrude;
    namespace Shapes = Engine::MeshBuilder;

    Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.fieldOfView = 40.0F;
    camera.nearClipPlane = 0.5F;
    camera.farClipPlane = 60.0F;
    camera.backgroundColor = DemoPalette::Background;

    // A warm afternoon sun from the upper left of the screen: shadows fall to the lower right.
    Engine::GameObject& sun = Engine::GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({53.0F, 132.0F, 0.0F});
    auto& light = sun.AddComponent<Engine::Light>();
    light.color = DemoPalette::Light;
    light.intensity = 1.1F;
    light.shadowStrength = 0.85F;
    // Ambient light is a render setting and not an object of the scene, so it is set apart from
    // the sun.
    Engine::RenderSettings::SetAmbientLight(DemoPalette::Ambient);

    BuildRoom();

    // With its centre one radius up, the sphere touches the floor.
    Engine::GameObject& sphere = AddMesh("Sphere", Shapes::Sphere(SphereRadius, 32, 20, DemoPalette::Sphere),
                                         {-1.6F, SphereRadius, 4.9F});
    AddMesh("Rounded Box", Shapes::RoundedBox({1.2F, 1.2F, 1.2F}, 0.22F, 4, DemoPalette::RoundedBox),
            {1.5F, 0.6F, 5.0F}, {0.0F, 25.0F, 0.0F});
    AddMesh("Torus", Shapes::Torus(0.65F, 0.25F, 40, 18, DemoPalette::Torus), {-1.5F, 0.42F, 2.4F},
            {25.0F, 0.0F, 15.0F});
    // The flat shapes lie face up: their outlines are drawn in x-y, so they are tipped over onto the floor.
    AddMesh("Star", Extrude(Shapes::StarOutline(5, 0.95F, 0.42F), 0.35F, DemoPalette::Star),
            {1.5F, 0.175F, 2.5F}, {90.0F, 0.0F, 0.0F});
    AddMesh("Heart", Extrude(Shapes::HeartOutline(1.5F), 0.35F, DemoPalette::Heart), {1.6F, 0.175F, -0.5F},
            {90.0F, 0.0F, 0.0F});
    Engine::GameObject& capsule =
        AddMesh("Capsule", Shapes::Capsule(0.4F, CapsuleHeight, 28, 8, DemoPalette::Capsule),
                {-1.6F, CapsuleHeight * 0.5F, -0.6F});

    Engine::GameObject& cardObject = Engine::GameObject::Create("Card");
    auto& card = cardObject.AddComponent<DemoCard>();

    // The marker shows only once the floor has been clicked.
    Engine::GameObject& marker = AddMesh(
        "Marker", Shapes::Cylinder(0.35F, MarkerThickness, 32, DemoPalette::Marker), {0.0F, 0.0F, 0.0F});
    // Only the renderer is switched off: the object stays active, with the click component on it.
    marker.GetComponent<Engine::MeshRenderer>()->SetEnabled(false);
    auto& clicks = marker.AddComponent<ClickMarker>();
    // The floor as x, z, width and depth: -3, -3, 6, 9.5. The walls are left out.
    clicks.floorArea = {FieldLeft, FieldNear, FieldRight - FieldLeft, FieldFar - FieldNear};
    // Half of 0.06 lifts the marker's centre by 0.03, so that its underside lies on the floor and
    // not in it.
    clicks.heightAboveFloor = MarkerThickness * 0.5F;
    // The same card goes to the controller below, so both work on one object.
    clicks.card = card;

    Engine::GameObject& controllerObject = Engine::GameObject::Create("Demo");
    auto& controller = controllerObject.AddComponent<DemoController>();
    controller.camera = camera;
    controller.light = light;
    controller.card = card;
    controller.litSphere = sphere.GetTransform();
    // The size goes along with the transform, which holds a position but not the mesh's radius.
    // The capsule's height is passed for the same reason.
    controller.sphereRadius = SphereRadius;
    controller.shadowCaster = capsule.GetTransform();
    controller.shadowCasterHeight = CapsuleHeight;
    // This point and the next lie on the floor plane, inside the walls and clear of the shapes
    // placed above; a shape moved onto one of them would cover it.
    controller.openFloor = {-2.2F, 0.0F, -2.3F};
    controller.clickFloor = {0.5F, 0.0F, 1.0F};
    // Unlike the marker's floor area, this one takes in the walls: -3.3, -3.3, 6.6, 10.1.
    controller.field = {FieldLeft - WallThickness, FieldNear - WallThickness,
                        FieldRight - FieldLeft + 2.0F * WallThickness,
                        FieldFar - FieldNear + 2.0F * WallThickness};
}

} // namespace Demos

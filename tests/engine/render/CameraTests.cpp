/*
 * Checks the camera's conversions between world and screen, its projection matrix and the choice
 * of the main camera. The parameterized tests build one camera per case, turn screen points into
 * rays, and project points on those rays back, so the two directions check each other for
 * perspective and orthographic views. Fixed expectations for a camera looking straight down then
 * pin the orientation, which a round trip alone could not reveal. The last tests add, hide and
 * destroy cameras to see which one the static lookups return.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "tests/support/HeadlessApp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Camera;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

struct CameraCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    bool orthographic;
    Vector3 position;
    // In degrees: an x of 90 looks straight down.
    Vector3 euler;
    int screenWidth;
    int screenHeight;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CameraCase; without it, failures would print the struct as raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraMath : public TestSupport::HeadlessAppTest, public testing::WithParamInterface<CameraCase> {
protected:
    // Sets the screen to the case's size, because the tests derive their pixel coordinates from
    // the same numbers. Both the field of view and the orthographic size are filled in, so one
    // setup serves either mode.
    Camera& Make(const CameraCase& c) {
        Engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        GameObject& object = GameObject::Create("camera");
        object.GetTransform().SetPosition(c.position);
        object.GetTransform().SetEulerAngles(c.euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = c.orthographic;
        camera.fieldOfView = 50.0F;
        camera.orthographicSize = 6.0F;
        camera.nearClipPlane = 0.5F;
        camera.farClipPlane = 200.0F;
        return camera;
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_P(CameraMath, RayFromTheScreenCentreGoesAlongForward) {
    Camera& camera = Make(GetParam());
    const Vector2 centre(static_cast<float>(GetParam().screenWidth) / 2,
                         static_cast<float>(GetParam().screenHeight) / 2);
    const Engine::Ray ray = camera.ScreenPointToRay(centre);
    const Vector3 forward = camera.GetTransform().Forward();
    ExpectNear(ray.direction, forward, 1e-4F, "direction");
    // Rays start on the near plane and not at the camera: for the camera at the origin looking
    // along z, that is z = 0.5.
    ExpectNear(ray.origin, GetParam().position + forward * camera.nearClipPlane, 1e-3F,
               "starts on the near plane");
}

TEST_P(CameraMath, PointsOnAScreenRayProjectBackToTheirScreenPoint) {
    Camera& camera = Make(GetParam());
    const auto w = static_cast<float>(GetParam().screenWidth);
    const auto h = static_cast<float>(GetParam().screenHeight);
    // Two opposite corners and two uneven inner points: swapped or mirrored axes would pass at the
    // centre but not here.
    for (const Vector2 point :
         {Vector2(0, 0), Vector2(w, h), Vector2(0.25F * w, 0.8F * h), Vector2(0.9F * w, 0.1F * h)}) {
        const Engine::Ray ray = camera.ScreenPointToRay(point);
        // Starts at 0, so even the point at distance 0 must have a positive depth; it lies on the
        // near plane, in front of the camera.
        float previousDepth = 0.0F;
        for (const float distance : {0.0F, 1.0F, 7.5F, 60.0F}) {
            const Vector3 world = ray.GetPoint(distance);
            const Vector3 screen = camera.WorldToScreenPoint(world);
            const std::string where = "screen point " + std::to_string(point.x) + "," +
                                      std::to_string(point.y) + " at distance " + std::to_string(distance);
            EXPECT_NEAR(screen.x, point.x, 0.05F) << where;
            EXPECT_NEAR(screen.y, point.y, 0.05F) << where;
            EXPECT_GT(screen.z, previousDepth) << where << ": deeper along the ray";
            previousDepth = screen.z;
            // The depth in screen.z is what makes this reversible: all four distances share one
            // pixel, and only z tells their world points apart.
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 2e-3F, where + ": back to the world");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraMath,
    testing::Values(CameraCase{"PerspectiveAtOrigin", false, {0, 0, 0}, {0, 0, 0}, 540, 960},
                    CameraCase{"PerspectiveTiltedAndTurned", false, {3, 9, -7}, {52, 30, 0}, 540, 960},
                    CameraCase{"PerspectiveRolledLandscape", false, {-2, 1, 4}, {-10, 200, 15}, 1280, 720},
                    CameraCase{"OrthographicLookingDown", true, {0, 10, 0}, {90, 0, 0}, 540, 960},
                    CameraCase{"OrthographicTilted", true, {1, 5, -3}, {35, -20, 5}, 1024, 768}),
    [](const testing::TestParamInfo<CameraCase>& info) { return info.param.name; });

using CameraScene = TestSupport::HeadlessAppTest;

TEST_F(CameraScene, TopDownCameraShowsWorldXToTheRightAndWorldZUp) {
    for (const bool orthographic : {false, true}) {
        GameObject& object = GameObject::Create("camera");
        object.GetTransform().SetPosition({0, 10, 0});
        // Pitching down by 90 degrees turns the camera's up direction to world +Z, which is why a
        // point at z = 1 must appear higher on the screen.
        object.GetTransform().SetEulerAngles({90, 0, 0});
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        const Vector3 origin = camera.WorldToScreenPoint({0, 0, 0});
        const Vector3 right = camera.WorldToScreenPoint({1, 0, 0});
        const Vector3 ahead = camera.WorldToScreenPoint({0, 0, 1});
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        // The screen size is not set here, so 270 and 480 rely on a headless default of 540 by
        // 960.
        EXPECT_NEAR(origin.x, 270.0F, 1e-3F);
        EXPECT_NEAR(origin.y, 480.0F, 1e-3F);
        EXPECT_NEAR(origin.z, 10.0F, 1e-4F) << "the depth is the distance in front of the camera";
        // Asking for more than one pixel of movement rules out a pass through rounding alone.
        EXPECT_GT(right.x, origin.x + 1.0F);
        EXPECT_NEAR(right.y, origin.y, 1e-3F);
        EXPECT_GT(ahead.y, origin.y + 1.0F);
        EXPECT_NEAR(ahead.x, origin.x, 1e-3F);
        // Removes this camera before the loop creates the next one, so the two modes never share
        // the scene.
        Engine::Destroy(object);
        Step();
    }
}

TEST_F(CameraScene, ProjectionMapsTheClipPlanesToTheEndsOfTheDepthRange) {
    Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
    camera.nearClipPlane = 0.5F;
    camera.farClipPlane = 80.0F;
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        const Engine::Matrix4x4 projection = camera.ProjectionMatrix(0.75F);
        // The matrix is applied to points in camera space, where +z is in front: these lie exactly
        // on the near plane at 0.5 and the far plane at 80.
        const Engine::Vector4 nearPoint = projection * Engine::Vector4(0.1F, 0.2F, 0.5F, 1.0F);
        const Engine::Vector4 farPoint = projection * Engine::Vector4(0.1F, 0.2F, 80.0F, 1.0F);
        // Dividing by w gives the final depth, which has to run from -1 at the near plane to 1 at
        // the far plane in both modes.
        EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0F, 1e-4F) << orthographic;
        EXPECT_NEAR(farPoint.z / farPoint.w, 1.0F, 1e-4F) << orthographic;
    }
}

class MainCamera : public TestSupport::HeadlessAppTest {
protected:
    Camera& Add(const std::string& name, const std::string& tag) {
        GameObject& object = GameObject::Create(name);
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    }
};

TEST_F(MainCamera, IsTheFirstUsableCameraTaggedMainCameraElseTheFirstUsableOne) {
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera& other = Add("other", "Untagged");
    EXPECT_EQ(Camera::Main(), &other) << "without a tagged camera, the first enabled one";

    // Both unusable cameras are added before "main" on purpose: a lookup that ignored their state
    // would return one of them.
    Camera& hiddenMain = Add("hidden main", "MainCamera");
    hiddenMain.GetGameObject().SetActive(false);
    Camera& disabledMain = Add("disabled main", "MainCamera");
    disabledMain.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &other) << "inactive and disabled cameras don't count";

    Camera& main = Add("main", "MainCamera");
    Camera& gameplay = Add("gameplay", "GameplayCamera");
    // "other" was added earlier and is usable, so the tag outranks the order of adding.
    EXPECT_EQ(Camera::Main(), &main);
    EXPECT_EQ(Camera::WithTag("GameplayCamera"), &gameplay);
    EXPECT_EQ(Camera::WithTag("NoSuchTag"), nullptr);

    // Active again, this camera wins over "main" because it was added first, although it became
    // usable later.
    hiddenMain.GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &hiddenMain) << "first in the order cameras were added";

    Engine::Destroy(hiddenMain.GetGameObject());
    EXPECT_EQ(Camera::Main(), &main) << "a destroyed camera is gone at once";
    Step();
    // Asked again after a frame, so that finishing the destruction does not change the answer.
    EXPECT_EQ(Camera::Main(), &main);
}

} // namespace

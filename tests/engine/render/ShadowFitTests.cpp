/*
 * Fits a shadow view around small scenes built by hand and checks what the view covers and how
 * large it is. FieldScene gives each test its own meshes, camera and light, and the test changes a
 * few values before calling FitShadow. Coverage is checked by sending mesh corners through the
 * light's matrices, and size is read back from the projection's scale, so no image has to be
 * drawn.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Engine::Matrix4x4;
using Engine::RenderList;
using Engine::Vector3;
using Engine::Vector4;

// A camera looking down at a field with a heap on it, lit from above at an angle.
RenderList FieldScene() {
    RenderList list;
    list.width = 540;
    list.height = 960;
    list.hasCamera = true;
    list.view = glm::lookAtLH(Vector3(0, 12, -6), Vector3(0, 0, 0), Vector3(0, 1, 0));
    list.projection = glm::perspectiveLH_NO(glm::radians(50.0F), 540.0F / 960.0F, 0.3F, 100.0F);
    list.light.direction = glm::normalize(Vector3(0.4F, -1.0F, 0.5F));
    auto box = std::make_shared<Engine::Mesh>(Engine::MeshBuilder::Box({1, 1, 1}));
    // The order of these calls fixes the indices the tests rely on: 0 is the field, 1 and 2 are
    // the heap and 3 is the caster far to the side.
    const auto place = [&](Vector3 position, Vector3 scale, bool casts) {
        list.meshes.push_back({box, glm::scale(glm::translate(Matrix4x4(1.0F), position), scale),
                               Engine::Color::White(), casts});
    };
    place({0, -0.5F, 0}, {8, 1, 12}, false); // the field
    place({0, 0.5F, 0}, {1, 1, 1}, true);
    place({1.2F, 0.5F, 0.5F}, {1, 1, 1}, true);
    place({-30, 20, 0}, {1, 1, 1}, true); // a caster far outside the view
    return list;
}

bool InsideClip(const Matrix4x4& viewProjection, const Vector3& point) {
    // The same range of -1 to 1 is asked of all three axes, so the light's projection must map
    // depth to -1 to 1 as well.
    const Vector4 clip = viewProjection * Vector4(point, 1.0F);
    const Vector3 ndc = Vector3(clip) / clip.w;
    return glm::all(glm::lessThanEqual(glm::abs(ndc), Vector3(1.0F)));
}

Engine::Bounds WorldBounds(const Engine::MeshDraw& draw) {
    return draw.mesh->GetBounds().Transformed(draw.localToWorld);
}

TEST(ShadowFit, HoldsTheSeenFieldAndTheCastersAboveItButNotWhatIsOutOfView) {
    RenderList list = FieldScene();
    // A caster out of view but between the light and the heap: its shadow falls on the field.
    list.meshes.push_back({list.meshes[1].mesh,
                           glm::translate(Matrix4x4(1.0F), -list.light.direction * 40.0F),
                           Engine::Color::White(), true});
    const Engine::ShadowView shadow = Engine::FitShadow(list, 2048);
    ASSERT_TRUE(shadow.valid);
    const Matrix4x4 lightViewProjection = shadow.projection * shadow.view;
    // Mesh 3 is left out because the box need not hold it. Mesh 4 is the one just added, 40 units
    // up the light's path at about (-13.5, 33.7, -16.8).
    for (const std::size_t i : {0U, 1U, 2U, 4U}) {
        const Engine::Bounds b = WorldBounds(list.meshes[i]);
        for (const Vector3 corner : {b.Min(), b.Max(), Vector3(b.Min().x, b.Max().y, b.Max().z)}) {
            EXPECT_TRUE(InsideClip(lightViewProjection, corner)) << "mesh " << i;
        }
    }
    // An orthographic projection scales x by 2 / width, so a scale of 0.2 means a box 10 units
    // wide.
    const float width = 2.0F / shadow.projection[0][0];
    const float height = 2.0F / shadow.projection[1][1];
    EXPECT_GT(std::max(width, height), 8.0F) << "at least the seen field";
    EXPECT_LT(std::max(width, height), 20.0F) << "the far caster out of view spends no texels";
}

TEST(ShadowFit, SpendsItsTexelsOnlyWithinTheShadowDistance) {
    RenderList list = FieldScene();
    list.projection = glm::perspectiveLH_NO(glm::radians(50.0F), 540.0F / 960.0F, 0.3F, 1000.0F);
    list.meshes[0].localToWorld =
        glm::scale(Matrix4x4(1.0F), Vector3(400, 1, 400)); // a ground to the horizon
    float previous = 0.0F;
    // The upper bounds are 60, 180 and 600 units. The far plane at 1000 lies beyond all three
    // distances, so the shadow distance has to be what limits the box.
    for (const float distance : {20.0F, 60.0F, 200.0F}) {
        list.shadowDistance = distance;
        const Engine::ShadowView shadow = Engine::FitShadow(list, 2048);
        ASSERT_TRUE(shadow.valid);
        const float side = std::max(2.0F / shadow.projection[0][0], 2.0F / shadow.projection[1][1]);
        EXPECT_GT(side, previous) << "farther shadows need a larger box";
        EXPECT_LT(side, 3.0F * distance) << "the box stays within reach of the shadow distance";
        previous = side;
    }
}

TEST(ShadowFit, IsEmptyWithoutLightOrCasters) {
    // Each list lacks just one thing the fit needs, so each check stands for a single reason; the
    // missing camera is one too.
    RenderList unlit = FieldScene();
    unlit.light.intensity = 0.0F;
    RenderList noCasters = FieldScene();
    for (Engine::MeshDraw& draw : noCasters.meshes) {
        draw.castShadows = false;
    }
    RenderList noCamera = FieldScene();
    noCamera.hasCamera = false;
    for (const RenderList* list : {&unlit, &noCasters, &noCamera}) {
        EXPECT_FALSE(Engine::FitShadow(*list, 2048).valid);
    }
}

} // namespace

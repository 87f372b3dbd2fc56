#include "engine/render/ShadowFit.h"

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <optional>
#include <utility>

namespace Engine {

namespace {

std::array<Vector3, 8> Corners(const Vector3& min, const Vector3& max) {
    return {Vector3{min.x, min.y, min.z}, {max.x, min.y, min.z}, {min.x, max.y, min.z},
            {max.x, max.y, min.z},        {min.x, min.y, max.z}, {max.x, min.y, max.z},
            {min.x, max.y, max.z},        {max.x, max.y, max.z}};
}

void Grow(std::optional<Bounds>& bounds, const Bounds& more) {
    if (bounds) {
        bounds->Encapsulate(more);
    } else {
        bounds = more;
    }
}

// The box around what the camera can see (its frustum) up to a distance in front of it, in world space.
Bounds FrustumBounds(const Matrix4x4& view, const Matrix4x4& projection, float maxDistance) {
    const Matrix4x4 inverse = glm::inverse(projection * view);
    const auto unproject = [&inverse](const Vector3& ndc) {
        const Vector4 p = inverse * Vector4(ndc, 1.0F);
        return Vector3(p) / p.w;
    };
    std::optional<Bounds> bounds;
    for (const Vector2 xy : {Vector2(-1, -1), Vector2(1, -1), Vector2(-1, 1), Vector2(1, 1)}) {
        const Vector3 nearCorner = unproject({xy, -1.0F});
        const Vector3 farCorner = unproject({xy, 1.0F});
        // Depth grows linearly along the line from a near corner to its far corner, in either projection.
        const float nearDepth = (view * Vector4(nearCorner, 1.0F)).z;
        const float farDepth = (view * Vector4(farCorner, 1.0F)).z;
        const float t = farDepth > nearDepth
                            ? std::clamp((maxDistance - nearDepth) / (farDepth - nearDepth), 0.0F, 1.0F)
                            : 1.0F;
        Grow(bounds, {nearCorner, Vector3(0.0F)});
        Grow(bounds, {nearCorner + (farCorner - nearCorner) * t, Vector3(0.0F)});
    }
    return *bounds;
}

// The six planes of a view, taken from its view-projection matrix; a box touches the view unless it lies
// wholly outside one of them.
class Frustum {
public:
    explicit Frustum(const Matrix4x4& viewProjection) {
        const Matrix4x4 m = glm::transpose(viewProjection);
        for (int i = 0; i < 3; ++i) {
            _planes[2 * i] = m[3] + m[i];
            _planes[2 * i + 1] = m[3] - m[i];
        }
    }
    [[nodiscard]] bool Touches(const Bounds& b) const {
        for (const Vector4& plane : _planes) {
            const Vector3 n(plane);
            if (glm::dot(n, b.center) + glm::dot(glm::abs(n), b.extents) + plane.w < 0.0F) {
                return false;
            }
        }
        return true;
    }

private:
    std::array<Vector4, 6> _planes;
};

// The box in light space around a world box.
std::pair<Vector3, Vector3> LightBox(const Matrix4x4& view, const Vector3& min, const Vector3& max) {
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : Corners(min, max)) {
        const Vector3 p = Vector3(view * Vector4(corner, 1.0F));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

} // namespace

ShadowView FitShadow(const RenderList& list, int mapSize) {
    ShadowView result;
    if (!list.hasCamera || list.light.intensity <= 0.0F || list.light.shadowStrength <= 0.0F ||
        mapSize <= 0) {
        return result;
    }
    const Matrix4x4 cameraViewProjection = list.projection * list.view;
    const Frustum frustum(cameraViewProjection);
    std::optional<Bounds> seen;
    for (const MeshDraw& draw : list.meshes) {
        const Bounds b = draw.mesh->GetBounds().Transformed(draw.localToWorld);
        if (frustum.Touches(b)) {
            Grow(seen, b);
        }
    }
    if (!seen) {
        return result;
    }
    // A far clip plane far beyond the scene makes the frustum's box loose; the meshes' box is then the
    // tighter.
    const Bounds frustumBox = FrustumBounds(list.view, list.projection, list.shadowDistance);
    const Vector3 seenMin = glm::max(seen->Min(), frustumBox.Min());
    const Vector3 seenMax = glm::min(seen->Max(), frustumBox.Max());
    if (glm::any(glm::greaterThan(seenMin, seenMax))) {
        return result;
    }

    const Vector3 direction = glm::normalize(list.light.direction);
    const Vector3 up = std::abs(direction.y) > 0.99F ? Vector3(0.0F, 0.0F, 1.0F) : Vector3(0.0F, 1.0F, 0.0F);
    // The light looks along +z of its own space, like every view of the left-handed world.
    const Matrix4x4 view = glm::lookAtLH(Vector3(0.0F), direction, up);
    const auto [lo0, hi0] = LightBox(view, seenMin, seenMax);
    Vector3 lo = lo0;
    Vector3 hi = hi0;
    // Casters whose shadows fall into the seen part: the box reaches back towards the light to hold them.
    bool anyCaster = false;
    for (const MeshDraw& draw : list.meshes) {
        if (!draw.castShadows) {
            continue;
        }
        const Bounds b = draw.mesh->GetBounds().Transformed(draw.localToWorld);
        const auto [clo, chi] = LightBox(view, b.Min(), b.Max());
        if (clo.x <= hi0.x && chi.x >= lo0.x && clo.y <= hi0.y && chi.y >= lo0.y && clo.z <= hi0.z) {
            anyCaster = true;
            lo.z = std::min(lo.z, clo.z);
        }
    }
    if (!anyCaster) {
        return result;
    }
    // A margin for the soft edge's samples, then whole texels so that shadow edges don't crawl as the view
    // moves.
    const float side = std::max(hi.x - lo.x, hi.y - lo.y);
    const float margin = 4.0F * side / static_cast<float>(mapSize) + 1e-3F;
    lo -= Vector3(margin);
    hi += Vector3(margin);
    const float step = (side + 2.0F * margin) / static_cast<float>(mapSize);
    lo.x = std::floor(lo.x / step) * step;
    lo.y = std::floor(lo.y / step) * step;
    hi.x = std::ceil(hi.x / step) * step;
    hi.y = std::ceil(hi.y / step) * step;

    result.valid = true;
    result.view = view;
    result.projection = glm::orthoLH_NO(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z);
    return result;
}

} // namespace Engine

#pragma once

#include "engine/core/Math.h"

namespace Engine {

// An axis-aligned box: a centre and the half-size along each axis.
struct Bounds {
    Vector3 center{0.0F};
    Vector3 extents{0.0F};

    [[nodiscard]] static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5F, (max - min) * 0.5F};
    }
    [[nodiscard]] Vector3 Min() const { return center - extents; }
    [[nodiscard]] Vector3 Max() const { return center + extents; }
    [[nodiscard]] Vector3 Size() const { return extents * 2.0F; }
    [[nodiscard]] bool Contains(const Vector3& point) const {
        const Vector3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Grows the box so that it holds the point.
    void Encapsulate(const Vector3& point) {
        *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
    }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    // The box around this box placed by a transform (still axis-aligned, so usually larger).
    [[nodiscard]] Bounds Transformed(const Matrix4x4& transform) const {
        const Vector3 c = Vector3(transform * Vector4(center, 1.0F));
        const glm::mat3 m(transform);
        const Vector3 e =
            glm::abs(m[0]) * extents.x + glm::abs(m[1]) * extents.y + glm::abs(m[2]) * extents.z;
        return {c, e};
    }
};

} // namespace Engine

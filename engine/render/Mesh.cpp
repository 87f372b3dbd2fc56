/*
 * Stores triangle geometry together with its bounding box and a revision number, and keeps the
 * three in step. The revision comes from one counter shared by all meshes. Append recomputes the
 * box, and both Append and SetColor end with Touch; a new editing method must do likewise, or
 * caches keyed on the revision would keep old data.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {

std::uint64_t NextRevision() {
    // Main thread only, like all scene code; revisions start at 1 so 0 can mean "none".
    static std::uint64_t last = 0;
    return ++last;
}

Bounds BoundsOf(std::span<const Vector3> positions) {
    if (positions.empty()) {
        return {};
    }
    // Starts from the first point, not from zero, so that a mesh far from the origin does not get
    // a box stretched to reach it.
    Vector3 min = positions[0];
    Vector3 max = positions[0];
    for (const Vector3& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return Bounds::FromMinMax(min, max);
}

} // namespace

Mesh::Mesh() : _revision(NextRevision()) {}

// The box is computed from the member _positions, not from the moved-from parameter; this relies
// on _positions being declared before _bounds.
Mesh::Mesh(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<Color> colors,
           std::vector<std::uint32_t> indices)
    : _positions(std::move(positions)), _normals(std::move(normals)), _colors(std::move(colors)),
      _indices(std::move(indices)), _bounds(BoundsOf(_positions)), _revision(NextRevision()) {
    assert(_normals.size() == _positions.size() && _colors.size() == _positions.size());
    assert(_indices.size() % 3 == 0);
#ifndef NDEBUG
    for (const std::uint32_t index : _indices) {
        assert(index < _positions.size());
    }
#endif
}

void Mesh::Append(const Mesh& part, const Matrix4x4& transform, Color tint) {
    // Taken before any vertex is added: with 8 vertices already here, index 2 of the part becomes
    // 10.
    const auto base = static_cast<std::uint32_t>(_positions.size());
    // Normals go through the inverse transpose so that non-uniform scale keeps them perpendicular.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; swapping two corners turns it back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0F;
    _positions.reserve(_positions.size() + part.VertexCount());
    for (std::size_t i = 0; i < part.VertexCount(); ++i) {
        _positions.push_back(Vector3(transform * Vector4(part._positions[i], 1.0F)));
        _normals.push_back(glm::normalize(normalMatrix * part._normals[i]));
        const Color& c = part._colors[i];
        _colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    for (std::size_t i = 0; i < part._indices.size(); i += 3) {
        _indices.push_back(base + part._indices[i]);
        _indices.push_back(base + part._indices[i + (mirrored ? 2 : 1)]);
        _indices.push_back(base + part._indices[i + (mirrored ? 1 : 2)]);
    }
    _bounds = BoundsOf(_positions);
    Touch();
}

void Mesh::SetColor(Color color) {
    std::fill(_colors.begin(), _colors.end(), color);
    Touch();
}

void Mesh::Touch() {
    _revision = NextRevision();
}

} // namespace Engine

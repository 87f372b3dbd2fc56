#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Triangles with a position, a normal and a colour per vertex, drawn with the one lit material.
// Winding: each triangle's vertices a, b, c go so that (b - a) x (c - a) points out of the surface, which is
// clockwise seen from the outside in the left-handed world; the renderer culls the other side.
class Mesh {
public:
    Mesh();
    // Every array but indices has one entry per vertex; indices come in threes.
    Mesh(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<Color> colors,
         std::vector<std::uint32_t> indices);

    [[nodiscard]] std::span<const Vector3> Positions() const { return _positions; }
    [[nodiscard]] std::span<const Vector3> Normals() const { return _normals; }
    [[nodiscard]] std::span<const Color> Colors() const { return _colors; }
    [[nodiscard]] std::span<const std::uint32_t> Indices() const { return _indices; }
    [[nodiscard]] std::size_t VertexCount() const { return _positions.size(); }
    [[nodiscard]] std::size_t TriangleCount() const { return _indices.size() / 3; }
    [[nodiscard]] bool Empty() const { return _indices.empty(); }
    [[nodiscard]] const Bounds& GetBounds() const { return _bounds; }

    // Adds another mesh's triangles, placed by a transform (normals follow it) and with its colours
    // multiplied by a tint: how a model of several parts becomes one mesh.
    void Append(const Mesh& part, const Matrix4x4& transform = Matrix4x4(1.0F), Color tint = Color::White());
    // Paints every vertex one colour.
    void SetColor(Color color);

    // Changes with every edit and differs between meshes, so caches of uploaded meshes can key on it.
    [[nodiscard]] std::uint64_t Revision() const { return _revision; }

private:
    void Touch();

    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<std::uint32_t> _indices;
    Bounds _bounds;
    std::uint64_t _revision = 0;
};

} // namespace Engine

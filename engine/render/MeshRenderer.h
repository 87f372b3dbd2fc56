#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace Engine {

// Draws a mesh at its object's pose with the lit material: vertex colours times the tint.
// A tint with alpha below 1 draws the mesh see-through, after the solid ones.
class MeshRenderer final : public Component {
public:
    using IndexedAs = MeshRenderer; // found by the render list through the world's index
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<const Mesh> shared, Color tintColor = Color::White())
        : mesh(std::move(shared)), tint(tintColor) {}

    std::shared_ptr<const Mesh> mesh;
    Color tint = Color::White();
    bool castShadows = true;
};

} // namespace Engine

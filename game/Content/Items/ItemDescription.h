#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace Content {

// One primitive of an item's model, in the item's own space.
struct ItemPart {
    std::string primitive; // box, roundedBox, sphere, capsule, cylinder, cone, torus, extrude
    Engine::Vector3 size{1.0F};
    Engine::Color color = Engine::Color::White();
    Engine::Vector3 offset{0.0F};
    Engine::Vector3 rotation{0.0F}; // Euler degrees
    float radius = 0.05F;           // roundedBox: corner radius
    int segments = 24;              // cylinder, cone: sides
    std::string outline;            // extrude: star, heart, wedge, triangle, shell, crescent
};

// Where an item sits, relative to the place that holds it.
struct ItemPose {
    Engine::Vector3 position{0.0F};
    Engine::Vector3 rotation{0.0F}; // Euler degrees
};

// An item kind as its resource file describes it: a parametric model and its poses in a holder cell and on
// the new-items stand.
struct ItemDescription {
    std::string key;
    std::vector<ItemPart> parts;
    ItemPose holderPose;
    ItemPose newItemsPose;

    // Reads a description; a malformed one gives the reason.
    static tl::expected<ItemDescription, std::string> Parse(std::string_view json);
    // The item's model: every part built, placed and coloured, as one mesh.
    [[nodiscard]] Engine::Mesh BuildMesh() const;
};

} // namespace Content

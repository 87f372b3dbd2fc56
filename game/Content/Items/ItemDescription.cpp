/*
 * Turns the JSON text of an item kind into a checked description, and a description into a single
 * mesh. Parse fills the fields through the small readers, then builds the mesh once as a trial, so
 * bad names fail at load. The helpers report trouble by throwing: Parse catches that and returns
 * the message, while BuildMesh called on its own lets it through. BuildMesh gets each part's shape
 * and leftover scale from Primitive, places it and appends it. No mesh is kept here, so every call
 * does the whole work again.
 */
#include "game/Content/Items/ItemDescription.h"

#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <numbers>

namespace Content {

namespace {

using Engine::Color;
using Engine::Matrix4x4;
using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;
namespace Build = Engine::MeshBuilder;

// An absent field arrives here as JSON null and takes the fallback, as does an array that is not
// three long. Three elements that are not numbers throw instead, and Parse reports that.
Vector3 ReadVector(const nlohmann::json& value, Vector3 fallback) {
    if (!value.is_array() || value.size() != 3) {
        return fallback;
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// The digits after the # are read as one base-16 number: "#FF8000" becomes 0xFF8000. The length
// check comes first, so an empty string never reaches text[0].
Color ReadColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') {
        throw std::invalid_argument("a colour is written #RRGGBB, not '" + text + "'");
    }
    return Color::FromHex(static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
}

// Both fields are optional. A missing pose, or one that is not an object, stays at zero position
// and rotation.
ItemPose ReadPose(const nlohmann::json& value) {
    ItemPose pose;
    if (value.is_object()) {
        pose.position = ReadVector(value.value("position", nlohmann::json()), pose.position);
        pose.rotation = ReadVector(value.value("rotation", nlohmann::json()), pose.rotation);
    }
    return pose;
}

// Outlines of about unit size in the x-y plane, centred on the origin.
std::vector<Vector2> Outline(const std::string& name) {
    if (name == "star") {
        return Build::StarOutline(5, 0.5F, 0.22F);
    }
    if (name == "heart") {
        return Build::HeartOutline(1.0F);
    }
    if (name == "triangle") {
        return {{-0.5F, -0.45F}, {0.5F, -0.45F}, {0.0F, 0.5F}};
    }
    if (name == "wedge") {
        // A slice of a round cake: the point at the bottom, a curved crust on top.
        std::vector<Vector2> points{{0.0F, -0.5F}};
        // Thirteen points on a circle of radius 1 around the tip, from 60 to 120 degrees. i = 0
        // gives (0.5, 0.37), i = 6 the top at (0, 0.5) and i = 12 gives (-0.5, 0.37), so the slice
        // is one unit wide and high.
        for (int i = 0; i <= 12; ++i) {
            const float a =
                (60.0F + 60.0F * static_cast<float>(i) / 12.0F) * std::numbers::pi_v<float> / 180.0F;
            points.push_back({std::cos(a) * 1.0F, std::sin(a) * 1.0F - 0.5F});
        }
        return points;
    }
    if (name == "crescent") {
        std::vector<Vector2> points;
        // Runs counter-clockwise from 45 to 315 degrees, leaving the opening on the right.
        for (int i = 0; i <= 24; ++i) { // outer arc
            const float a = std::numbers::pi_v<float> * (0.25F + 1.5F * static_cast<float>(i) / 24.0F);
            points.push_back({0.5F * std::cos(a), 0.5F * std::sin(a)});
        }
        // Walked backwards, from 297 to 63 degrees, so that the two arcs join tip to tip in one
        // loop. Counting up would make the outline cross itself.
        for (int i = 24; i >= 0; --i) { // inner arc, offset right
            const float a = std::numbers::pi_v<float> * (0.35F + 1.3F * static_cast<float>(i) / 24.0F);
            points.push_back({0.18F + 0.36F * std::cos(a), 0.36F * std::sin(a)});
        }
        return points;
    }
    if (name == "shell") {
        // A scallop: a fan of rounded ribs on a small hinge.
        std::vector<Vector2> points{{-0.12F, -0.5F}, {0.12F, -0.5F}};
        for (int i = 0; i <= 40; ++i) {
            const float t = static_cast<float>(i) / 40.0F;
            const float a = std::numbers::pi_v<float> * (0.05F + 0.9F * t);
            // Six cosine waves over the fan swell the radius between 0.94 and 1.06. The middle, t
            // = 0.5, falls on a crest and reaches y = -0.2 + 0.62 * 1.06, about 0.46.
            const float rib = 1.0F + 0.06F * std::cos(t * 2.0F * std::numbers::pi_v<float> * 6.0F);
            points.push_back({0.5F * rib * std::cos(a), -0.2F + 0.62F * rib * std::sin(a)});
        }
        return points;
    }
    throw std::invalid_argument("unknown outline '" + name + "'");
}

// The primitive of a part at unit scale, and the scale that gives it the part's size.
Mesh Primitive(const ItemPart& part, Vector3& scale) {
    const Vector3 s = part.size;
    scale = s;
    if (part.primitive == "box") {
        scale = Vector3(1.0F);
        return Build::Box(s, part.color);
    }
    if (part.primitive == "roundedBox") {
        // The size goes into the mesh itself and the scale stays 1. Stretching a unit box instead
        // would distort its corner radius.
        scale = Vector3(1.0F);
        return Build::RoundedBox(s, part.radius, 3, part.color);
    }
    if (part.primitive == "sphere") {
        // Built with diameter 1, so the part's size, left in scale, becomes its width, height and
        // depth. The cylinder and cone work the same way.
        return Build::Sphere(0.5F, 24, 16, part.color);
    }
    if (part.primitive == "cylinder") {
        return Build::Cylinder(0.5F, 1.0F, part.segments, part.color);
    }
    if (part.primitive == "cone") {
        return Build::Cone(0.5F, 1.0F, part.segments, part.color);
    }
    if (part.primitive == "capsule") {
        // Round ends keep their shape: the capsule's own radius and length, squashed only in depth.
        scale = {1.0F, 1.0F, s.z / s.x};
        // The length is never less than the width. Size (0.4, 1, 0.2) gives radius 0.2, length 1
        // and a depth scale of 0.5.
        return Build::Capsule(0.5F * s.x, std::max(s.y, s.x), 24, 6, part.color);
    }
    if (part.primitive == "torus") {
        // size.x is the outer diameter and size.y the tube's thickness.
        scale = {1.0F, 1.0F, s.z / s.x};
        // Size (1, 0.2, 1) gives a ring radius of 0.4 and a tube radius of 0.1, which add up to
        // half the outer diameter.
        return Build::Torus(0.5F * (s.x - s.y), 0.5F * s.y, 32, 12, part.color);
    }
    if (part.primitive == "extrude") {
        // The outline lies flat (x-z) and the solid is size.y thick.
        scale = Vector3(1.0F);
        Mesh flat;
        const Mesh solid = Build::Extrude(Outline(part.outline), 1.0F, part.color);
        // The rightmost matrix acts first: the quarter turn about x lays the outline's y along z
        // and its thickness along y, and only then does the size apply. In the other order size.y
        // would stretch the outline and size.z the thickness.
        Matrix4x4 lay = glm::scale(Matrix4x4(1.0F), Vector3(s.x, s.y, s.z));
        lay = lay * glm::rotate(Matrix4x4(1.0F), std::numbers::pi_v<float> / 2.0F, Vector3(1, 0, 0));
        flat.Append(solid, lay);
        return flat;
    }
    throw std::invalid_argument("unknown primitive '" + part.primitive + "'");
}

} // namespace

tl::expected<ItemDescription, std::string> ItemDescription::Parse(std::string_view json) {
    try {
        const auto doc = nlohmann::json::parse(json);
        ItemDescription item;
        item.key = doc.at("key").get<std::string>();
        for (const auto& p : doc.at("parts")) {
            ItemPart part;
            part.primitive = p.at("primitive").get<std::string>();
            // A size must be present, since at() throws without it, but one that is not a
            // three-element array falls back to 1 in each direction.
            part.size = ReadVector(p.at("size"), part.size);
            part.color = ReadColor(p.value("color", std::string("#FFFFFF")));
            part.offset = ReadVector(p.value("offset", nlohmann::json()), part.offset);
            part.rotation = ReadVector(p.value("rotation", nlohmann::json()), part.rotation);
            // The defaults of ItemPart stand in for what the file leaves out, so they are part of
            // the file format: changing one changes the items that rely on it.
            part.radius = p.value("radius", part.radius);
            part.segments = p.value("segments", part.segments);
            part.outline = p.value("outline", std::string());
            item.parts.push_back(std::move(part));
        }
        if (item.key.empty() || item.parts.empty()) {
            return tl::unexpected(std::string("an item needs a key and at least one part"));
        }
        item.holderPose = ReadPose(doc.value("holderPose", nlohmann::json()));
        item.newItemsPose = ReadPose(doc.value("newItemsPose", nlohmann::json()));
        (void)item.BuildMesh(); // an unknown primitive or outline shows here, not when the item spawns
        return item;
    } catch (const std::exception& error) {
        // JSON syntax errors, missing fields, wrong types, bad colours and unknown shape names all
        // end here, so callers test the result instead of catching.
        return tl::unexpected(std::string(error.what()));
    }
}

Mesh ItemDescription::BuildMesh() const {
    Mesh model;
    for (const ItemPart& part : parts) {
        Vector3 scale;
        const Mesh primitive = Primitive(part, scale);
        // Composed as offset * rotation * scale, so a vertex is scaled first, then turned about
        // the part's own origin, then moved. The offset is therefore measured along the item's
        // axes, whatever the part's rotation.
        Matrix4x4 place = glm::translate(Matrix4x4(1.0F), part.offset);
        place *= glm::mat4_cast(Engine::EulerToQuaternion(part.rotation));
        place = glm::scale(place, scale);
        model.Append(primitive, place);
    }
    return model;
}

} // namespace Content

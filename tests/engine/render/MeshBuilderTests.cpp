/*
 * Tests generated meshes as solids instead of comparing vertices one by one. A table pairs each
 * builder call with the volume, extents and core its shape should have, and one parameterised test
 * puts every row through the same checks. The helpers work from the positions and indices alone,
 * so the last test can reuse them on a mesh assembled from transformed copies of a box. The order
 * of checks matters: indices are proved in range before anything reads through them, and the
 * volume means little unless the surface is closed.
 */
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;
namespace Build = Engine::MeshBuilder;

constexpr float Pi = std::numbers::pi_v<float>;

// The enclosed volume by the divergence theorem: positive only when every triangle faces outward.
float SignedVolume(const Mesh& mesh) {
    const auto p = mesh.Positions();
    const auto idx = mesh.Indices();
    double volume = 0.0;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        // Each term is six times the signed volume of the tetrahedron between the triangle and the
        // origin, hence the final division by 6. On a closed surface the parts outside the solid
        // cancel, so the place of the origin does not matter; with a hole it would.
        volume += glm::dot(p[idx[t]], glm::cross(p[idx[t + 1]], p[idx[t + 2]]));
    }
    return static_cast<float>(volume / 6.0);
}

// The shoelace formula: the unit square gives 0 + 1 + 1 + 0 = 2, halved to 1. The absolute value
// makes the result the same for clockwise and counter-clockwise outlines.
float PolygonArea(const std::vector<Vector2>& polygon) {
    float area = 0.0F;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - a.y * b.x;
    }
    return std::abs(area) * 0.5F;
}

// Edges of the surface with corners welded by position: a closed surface has each directed edge once,
// with its reverse in the neighbouring triangle.
std::vector<std::string> OpenEdges(const Mesh& mesh) {
    // Rounds to steps of 0.0001, so 0.5 becomes 5000. Vertices that share a place but differ in
    // normal or colour then give the same key, without which every hard edge would look open.
    auto key = [](const Vector3& v) {
        return std::tuple(std::lround(v.x * 1e4F), std::lround(v.y * 1e4F), std::lround(v.z * 1e4F));
    };
    using Key = decltype(key(Vector3{}));
    std::map<std::pair<Key, Key>, int> edges;
    const auto p = mesh.Positions();
    const auto idx = mesh.Indices();
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            // The modulo closes the triangle: 0-1, 1-2, 2-0. Edges are kept in winding order, so
            // two neighbours facing the same way run their shared edge in opposite directions.
            ++edges[{key(p[idx[t + e]]), key(p[idx[t + (e + 1) % 3]])}];
        }
    }
    std::vector<std::string> open;
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        // A missing reverse means a hole; a count above one means a doubled triangle or a
        // neighbour wound the wrong way. An edge whose ends weld together is its own reverse and
        // can pass, so triangles without area need their own check.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            open.push_back("edge from " + std::to_string(std::get<0>(edge.first)) + "," +
                           std::to_string(std::get<1>(edge.first)) + "," +
                           std::to_string(std::get<2>(edge.first)));
        }
    }
    return open;
}

struct MeshCase {
    std::string name;
    std::function<Mesh()> build;
    // Must be above zero, because the allowed error is this value times the tolerance.
    float volume;
    // Full extents along x, y and z; a zero leaves that axis unchecked.
    Vector3 size;
    float volumeTolerance; // relative: curved solids are approximated by facets
    // The point of the solid's core nearest to a surface point, from which the normal must point away;
    // none for shapes whose core is not a point or a line (checked by their volume only).
    std::function<std::optional<Vector3>(const Vector3&)> core;
};

void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << c.name;
}

// Fits shapes around the origin whose whole surface can be seen from there, so that the line from
// the origin to a surface point leaves through the front.
std::optional<Vector3> Centre(const Vector3&) {
    return Vector3(0.0F);
}

float RoundedBoxVolume(Vector3 size, float r) {
    const Vector3 in = size - Vector3(2 * r);
    return in.x * in.y * in.z + 2 * r * (in.x * in.y + in.y * in.z + in.x * in.z) +
           Pi * r * r * (in.x + in.y + in.z) + 4.0F / 3.0F * Pi * r * r * r;
}

const std::vector<Vector2> Star = Build::StarOutline(5, 1.0F, 0.45F);
const std::vector<Vector2> Heart = Build::HeartOutline(2.0F);

// Tolerances follow the shape: flat-sided solids must match almost exactly, while facets cut
// volume off round ones. A regular 32-gon has about 0.6% less area than its circle, well within
// the 2% given to the cylinder.
std::vector<MeshCase> Cases() {
    return {
        {"Box",
         [] {
             return Build::Box({1, 2, 3});
         },
         6.0F,
         {1, 2, 3},
         1e-5F,
         Centre},
        {"RoundedBox",
         [] {
             return Build::RoundedBox({2, 1, 1.5F}, 0.2F, 4);
         },
         RoundedBoxVolume({2, 1, 1.5F}, 0.2F),
         {2, 1, 1.5F},
         0.01F,
         Centre},
        {"RoundedBoxAllRound",
         [] {
             // The radius is more than half the side, so the expected volume is that of a sphere
             // of radius 0.5: the builder has to limit the radius.
             return Build::RoundedBox({1, 1, 1}, 0.8F, 3);
         },
         4.0F / 3.0F * Pi * 0.125F,
         {1, 1, 1},
         0.04F,
         Centre},
        {"Sphere",
         [] { return Build::Sphere(0.5F, 32, 20); },
         4.0F / 3.0F * Pi * 0.125F,
         {1, 1, 1},
         0.03F,
         Centre},
        {"Capsule",
         [] { return Build::Capsule(0.5F, 2.0F, 32, 8); },
         Pi * 0.25F * 1.0F + 4.0F / 3.0F * Pi * 0.125F,
         {1, 2, 1},
         0.03F,
         [](const Vector3& p) { return std::optional(Vector3(0.0F, std::clamp(p.y, -0.5F, 0.5F), 0.0F)); }},
        {"CapsuleAsSphere",
         [] { return Build::Capsule(0.5F, 1.0F, 24, 6); },
         4.0F / 3.0F * Pi * 0.125F,
         {1, 1, 1},
         0.04F,
         Centre},
        {"Cylinder",
         [] { return Build::Cylinder(0.5F, 2.0F, 32); },
         Pi * 0.25F * 2.0F,
         {1, 2, 1},
         0.02F,
         Centre},
        {"Cone",
         [] { return Build::Cone(0.5F, 1.5F, 32); },
         Pi * 0.25F * 1.5F / 3.0F,
         {1, 1.5F, 1},
         0.02F,
         Centre},
        {"Torus",
         [] { return Build::Torus(1.0F, 0.25F, 48, 24); },
         2.0F * Pi * Pi * 1.0F * 0.0625F,
         {2.5F, 0.5F, 2.5F},
         0.02F,
         [](const Vector3& p) {
             // The core is the circle of radius 1 in the xz plane. The origin would not do, since
             // normals on the inner side point towards the axis. The tube stays at least 0.75 from
             // the axis, so the normalisation never divides by zero.
             const Vector2 flat(p.x, p.z);
             const Vector2 ring = glm::normalize(flat);
             return std::optional(Vector3(ring.x, 0.0F, ring.y));
         }},
        {"ExtrudedStar",
         [] { return Build::Extrude(Star, 0.4F); },
         PolygonArea(Star) * 0.4F,
         {2 * std::cos(0.1F * Pi), 1.0F + std::cos(0.2F * Pi), 0.4F},
         1e-4F,
         Centre},
        {"ExtrudedHeartClockwise",
         [] { return Build::Extrude(Heart, 0.5F); },
         PolygonArea(Heart) * 0.5F,
         {2.0F, 0, 0.5F},
         1e-4F,
         [](const Vector3&) { return std::optional<Vector3>(); }},
    };
}

class MeshBuilders : public testing::TestWithParam<MeshCase> {};

TEST_P(MeshBuilders, MakeClosedSolidsWithOutwardNormalsAndWinding) {
    const MeshCase& c = GetParam();
    const Mesh mesh = c.build();
    ASSERT_FALSE(mesh.Empty());
    ASSERT_EQ(mesh.Indices().size() % 3, 0U);
    ASSERT_EQ(mesh.Normals().size(), mesh.VertexCount());
    ASSERT_EQ(mesh.Colors().size(), mesh.VertexCount());
    const auto p = mesh.Positions();
    const auto n = mesh.Normals();
    const auto idx = mesh.Indices();
    for (const std::uint32_t i : idx) {
        ASSERT_LT(i, mesh.VertexCount());
    }

    int degenerate = 0;
    int against = 0;
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        // The cross product is twice the triangle's area long and points to the side from which
        // the corners run counter-clockwise. Slivers are skipped after counting, as their
        // direction says nothing.
        const Vector3 face = glm::cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        if (glm::length(face) < 1e-7F) {
            ++degenerate;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            if (glm::dot(face, n[idx[t + k]]) <= 0.0F) {
                ++against;
            }
        }
    }
    EXPECT_EQ(degenerate, 0) << "triangles without area";
    EXPECT_EQ(against, 0) << "corners whose normal faces away from their triangle's front";

    int unitless = 0;
    int inward = 0;
    for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
        unitless += std::abs(glm::length(n[v]) - 1.0F) > 1e-4F ? 1 : 0;
        if (const std::optional<Vector3> core = c.core(p[v])) {
            inward += glm::dot(n[v], p[v] - *core) <= 0.0F ? 1 : 0;
        }
    }
    EXPECT_EQ(unitless, 0) << "normals of other than unit length";
    EXPECT_EQ(inward, 0) << "normals pointing back into the solid";

    const std::vector<std::string> open = OpenEdges(mesh);
    // The message is evaluated only on failure, when there is at least one entry for front() to
    // return.
    EXPECT_TRUE(open.empty()) << open.size() << " open or doubled edges, first " << open.front();
    EXPECT_NEAR(SignedVolume(mesh), c.volume, c.volume * c.volumeTolerance);

    const Vector3 size = mesh.GetBounds().Size();
    for (int axis = 0; axis < 3; ++axis) {
        if (c.size[axis] > 0.0F) {
            EXPECT_NEAR(size[axis], c.size[axis], 0.01F * c.size[axis]) << "bounds along axis " << axis;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, MeshBuilders, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<MeshCase>& info) { return info.param.name; });

// Scaling by (-1, 2, 1) has determinant -2, which reverses the winding of every triangle. The
// checks demand that Append make up for this in both the indices and the normals.
TEST(Mesh, AppendPlacesPartsTintsThemAndKeepsMirroredPartsOutward) {
    Mesh model;
    const std::uint64_t empty = model.Revision();
    const Mesh part = Build::Box({1, 1, 1}, Engine::Color{1.0F, 0.5F, 1.0F, 1.0F});
    model.Append(part, glm::translate(Engine::Matrix4x4(1.0F), Vector3(2, 0, 0)));
    // A mirrored, stretched copy on the other side.
    model.Append(part,
                 glm::scale(glm::translate(Engine::Matrix4x4(1.0F), Vector3(-2, 0, 0)), Vector3(-1, 2, 1)),
                 Engine::Color{0.5F, 1.0F, 1.0F, 1.0F});
    EXPECT_NE(model.Revision(), empty) << "an edit is a new revision";
    EXPECT_NE(model.Revision(), part.Revision());

    EXPECT_EQ(model.VertexCount(), 2 * part.VertexCount());
    // The plain box adds 1 and the stretched one 2. Had the mirrored part stayed wound inward, the
    // sum would be 1 - 2 = -1.
    EXPECT_NEAR(SignedVolume(model), 3.0F, 1e-4F) << "both parts face outward";
    EXPECT_TRUE(OpenEdges(model).empty());
    const Vector3 min = model.GetBounds().Min();
    const Vector3 max = model.GetBounds().Max();
    EXPECT_NEAR(min.x, -2.5F, 1e-5F);
    EXPECT_NEAR(max.x, 2.5F, 1e-5F);
    EXPECT_NEAR(max.y, 1.0F, 1e-5F);
    // The second part's vertices follow the first's. Its tint multiplies the part's own colour:
    // green is 0.5 * 1 = 0.5, where replacing the colour would give 1.
    const Engine::Color second = model.Colors()[part.VertexCount()];
    EXPECT_FLOAT_EQ(second.r, 0.5F);
    EXPECT_FLOAT_EQ(second.g, 0.5F);
    for (std::size_t v = part.VertexCount(); v < model.VertexCount(); ++v) {
        const Vector3 fromCentre = model.Positions()[v] - Vector3(-2, 0, 0);
        ASSERT_GT(glm::dot(model.Normals()[v], fromCentre), 0.0F) << "mirrored normals still point out";
        ASSERT_NEAR(glm::length(model.Normals()[v]), 1.0F, 1e-5F);
    }

    const std::uint64_t before = model.Revision();
    model.SetColor(Engine::Color::Black());
    EXPECT_NE(model.Revision(), before);
    EXPECT_EQ(model.Colors().back(), Engine::Color::Black());
}

} // namespace

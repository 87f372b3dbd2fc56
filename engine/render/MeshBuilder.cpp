/*
 * Generates meshes of boxes, round solids and extruded outlines, each in a single colour. The mesh
 * generators fill an Assembly, adding vertices before the triangles that use them, and turn it
 * into a Mesh with Finish. Sphere, Capsule, Cylinder and Cone describe a profile that Lathe
 * revolves, both boxes are six BoxFace grids, and Extrude cleans an outline, triangulates it for
 * the caps and adds walls. StarOutline and HeartOutline return plain point lists that can be given
 * to Extrude. Where an edge should look sharp, its points are added once per normal.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::MeshBuilder {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Collects vertices and triangles; triangles that collapse to a line or a point (a sphere's poles, the
// zero-width band between a cap and a side that share a rim) are left out.
class Assembly {
public:
    explicit Assembly(Color color) : _color(color) {}

    // Returns the index that Triangle expects. A vertex stays even if all triangles around it are
    // dropped, so callers can compute indices from ring and grid positions.
    std::uint32_t Vertex(const Vector3& position, const Vector3& normal) {
        _positions.push_back(position);
        _normals.push_back(normal);
        _colors.push_back(_color);
        return static_cast<std::uint32_t>(_positions.size() - 1);
    }

    [[nodiscard]] std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(_positions.size()); }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 e1 = _positions[b] - _positions[a];
        const Vector3 e2 = _positions[c] - _positions[a];
        const Vector3 n = glm::cross(e1, e2);
        // This is the square of twice the triangle's area. Divided by both squared edge lengths it
        // is the squared sine of the angle at a, so the relative test drops angles with a sine up
        // to 1e-5. The absolute test depends on scale: a right triangle with legs of 1e-4 gives
        // 1e-16 and is dropped.
        const float area2 = glm::dot(n, n);
        // Relative test (nearly parallel edges) and absolute one (nearly coincident corners).
        if (area2 <= 1e-10F * glm::dot(e1, e1) * glm::dot(e2, e2) || area2 <= 1e-14F) {
            return;
        }
        _indices.insert(_indices.end(), {a, b, c});
    }

    // Callable only on an rvalue because it empties the arrays; the assembly must not be used
    // afterwards.
    Mesh Finish() && {
        return Mesh(std::move(_positions), std::move(_normals), std::move(_colors), std::move(_indices));
    }

private:
    Color _color;
    std::vector<Vector3> _positions;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<std::uint32_t> _indices;
};

// A point of a profile revolved around the y axis: its distance from the axis, its height and its normal
// as (outward, up).
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal;
};

// Revolves a profile given from top to bottom. A point repeated with another normal makes a sharp edge.
void Lathe(Assembly& mesh, std::span<const ProfilePoint> profile, int segments) {
    const auto ring = static_cast<std::uint32_t>(segments);
    // Remembered so that the ring arithmetic below also holds when the assembly already contains
    // vertices.
    const std::uint32_t first = mesh.VertexCount();
    for (const ProfilePoint& p : profile) {
        for (int j = 0; j < segments; ++j) {
            const float angle = 2.0F * Pi * static_cast<float>(j) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            mesh.Vertex({p.radius * c, p.y, p.radius * s},
                        glm::normalize(Vector3(p.normal.x * c, p.normal.y, p.normal.x * s)));
        }
    }
    for (std::uint32_t k = 0; k + 1 < profile.size(); ++k) {
        for (std::uint32_t j = 0; j < ring; ++j) {
            const std::uint32_t a = first + k * ring + j;
            // The modulo closes the surface: with 8 segments, column 7 connects back to column 0
            // and no seam vertices are needed.
            const std::uint32_t b = first + k * ring + (j + 1) % ring;
            const std::uint32_t c = a + ring;
            const std::uint32_t d = b + ring;
            // From a to b the angle grows from +x towards +z, and c lies one profile point further
            // down, so (b - a) x (c - a) points away from the axis. A profile given from bottom to
            // top would turn the surface inside out.
            mesh.Triangle(a, b, c);
            mesh.Triangle(b, d, c);
        }
    }
}

// Coordinates across one side of a (rounded) box from -half to +half: the flat middle needs no inner lines,
// each rounded band gets `segments` steps spaced so that the normal turns evenly.
std::vector<float> SideCoordinates(float half, float radius, int segments) {
    std::vector<float> coords;
    if (radius <= 0.0F) {
        return {-half, half};
    }
    // A face covers 45 degrees of each rounded edge and its neighbour the other 45, hence the
    // tangent of up to Pi / 4. With half 1, radius 0.5 and 2 segments the coordinates are -1,
    // -0.707, -0.5, 0.5, 0.707 and 1.
    const float flat = half - radius;
    for (int k = segments; k >= 0; --k) {
        coords.push_back(
            -flat - radius * std::tan(0.25F * Pi * static_cast<float>(k) / static_cast<float>(segments)));
    }
    for (int k = 0; k <= segments; ++k) {
        const float c =
            flat + radius * std::tan(0.25F * Pi * static_cast<float>(k) / static_cast<float>(segments));
        // When the radius equals half, flat is 0 and this loop's first value repeats the last one
        // of the loop above; the test leaves it out, so no column of zero width arises.
        if (c - coords.back() > 1e-6F * half) {
            coords.push_back(c);
        }
    }
    // Rounding in the tangent may miss the ends slightly; pinning them lets adjoining faces meet
    // at the same edge.
    coords.front() = -half;
    coords.back() = half;
    return coords;
}

// One face of a box whose outward normal is axis n; u x v = n keeps the winding outward. Points of the face
// are pushed onto the rounded surface: the nearest point of the inner box plus radius along the way out.
void BoxFace(Assembly& mesh, const Vector3& n, const Vector3& u, const Vector3& v, const Vector3& half,
             float radius, int segments) {
    // The axes may be negative, so abs is needed to pick the matching half size: for n = -x and
    // half (1, 2, 3) it gives 1, where a plain dot product would give -1.
    const float hu = glm::dot(glm::abs(u), half);
    const float hv = glm::dot(glm::abs(v), half);
    const float hn = glm::dot(glm::abs(n), half);
    const std::vector<float> us = SideCoordinates(hu, radius, segments);
    const std::vector<float> vs = SideCoordinates(hv, radius, segments);
    const Vector3 inner = half - Vector3(radius);
    std::vector<std::uint32_t> grid;
    grid.reserve(us.size() * vs.size());
    for (const float b : vs) {
        for (const float a : us) {
            const Vector3 p = n * hn + u * a + v * b;
            if (radius <= 0.0F) {
                grid.push_back(mesh.Vertex(p, n));
            } else {
                // In the flat middle p - core is radius along n, so the point stays where it is.
                // Near an edge it is pulled in: with half 1 and radius 0.25, (1, 0.9, 0) has the
                // core (0.75, 0.75, 0) and lands at about (0.964, 0.879, 0). The part of p - core
                // along n is the radius, so the vector being normalized is not zero.
                const Vector3 core = glm::clamp(p, -inner, inner);
                const Vector3 normal = glm::normalize(p - core);
                grid.push_back(mesh.Vertex(core + normal * radius, normal));
            }
        }
    }
    const std::size_t w = us.size();
    for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
        for (std::size_t i = 0; i + 1 < w; ++i) {
            const std::uint32_t p00 = grid[j * w + i];
            const std::uint32_t p10 = grid[j * w + i + 1];
            const std::uint32_t p01 = grid[(j + 1) * w + i];
            const std::uint32_t p11 = grid[(j + 1) * w + i + 1];
            // p10 is one step along u and p01 one along v, so both triangles turn from u to v and
            // face along n.
            mesh.Triangle(p00, p10, p11);
            mesh.Triangle(p00, p11, p01);
        }
    }
}

Mesh BoxWithRadius(Vector3 size, float radius, int segments, Color color) {
    const Vector3 half = glm::abs(size) * 0.5F;
    Assembly mesh(color);
    const Vector3 x(1, 0, 0);
    const Vector3 y(0, 1, 0);
    const Vector3 z(0, 0, 1);
    // Opposite faces swap the roles of u and v to keep u x v = n, for example z x y = -x. Faces do
    // not share vertices: a sharp box has 4 per face, 24 in all, which gives each face its own
    // flat normal.
    BoxFace(mesh, x, y, z, half, radius, segments);
    BoxFace(mesh, -x, z, y, half, radius, segments);
    BoxFace(mesh, y, z, x, half, radius, segments);
    BoxFace(mesh, -y, x, z, half, radius, segments);
    BoxFace(mesh, z, x, y, half, radius, segments);
    BoxFace(mesh, -z, y, x, half, radius, segments);
    return std::move(mesh).Finish();
}

// Positive when b lies counter-clockwise from a, zero when they are parallel. The polygon helpers
// below depend on this sign.
float Cross2(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}

// Positive for a counter-clockwise polygon. The unit square (0,0), (1,0), (1,1), (0,1) sums to 0 +
// 1 + 1 + 0 = 2, so its area is 1.
float SignedArea(std::span<const Vector2> polygon) {
    float area = 0.0F;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        area += Cross2(polygon[i], polygon[(i + 1) % polygon.size()]);
    }
    return 0.5F * area;
}

// The outline as a counter-clockwise polygon without repeated points or straight-through corners.
std::vector<Vector2> CleanOutline(std::span<const Vector2> outline) {
    std::vector<Vector2> points;
    float extent = 0.0F;
    for (const Vector2& p : outline) {
        extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    }
    // Scaled to the largest coordinate: an outline reaching 100 merges neighbours up to 1e-4
    // apart. The inner maximum keeps the tolerance above zero when all points sit at the origin.
    const float tolerance = 1e-6F * std::max(extent, 1e-6F);
    for (const Vector2& p : outline) {
        if (points.empty() || glm::distance(points.back(), p) > tolerance) {
            points.push_back(p);
        }
    }
    // The polygon closes itself, so an outline that repeats its first point at the end loses the
    // repeat here.
    while (points.size() > 1 && glm::distance(points.front(), points.back()) <= tolerance) {
        points.pop_back();
    }
    // Passes repeat until one removes nothing, because erasing a point makes the loop step over
    // the next one and gives the neighbours new edges. At least three points are kept.
    for (bool removed = true; removed && points.size() > 3;) {
        removed = false;
        for (std::size_t i = 0; i < points.size() && points.size() > 3; ++i) {
            const Vector2& prev = points[(i + points.size() - 1) % points.size()];
            const Vector2& next = points[(i + 1) % points.size()];
            const Vector2 e1 = points[i] - prev;
            const Vector2 e2 = next - points[i];
            // The cross product is also near zero where the outline doubles back on itself; the
            // dot product tells the two apart, and only a corner that goes straight on is removed.
            if (std::abs(Cross2(e1, e2)) <= 1e-6F * glm::length(e1) * glm::length(e2) &&
                glm::dot(e1, e2) > 0.0F) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    // Triangulate and the edge normals in Extrude both take counter-clockwise order for granted.
    if (SignedArea(points) < 0.0F) {
        std::reverse(points.begin(), points.end());
    }
    return points;
}

bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    // Points on an edge count as inside: clipping such an ear would cut the outline.
    return Cross2(b - a, p - a) >= 0.0F && Cross2(c - b, p - b) >= 0.0F && Cross2(a - c, p - c) >= 0.0F;
}

// Ear clipping of a counter-clockwise simple polygon into counter-clockwise triangles.
std::vector<std::uint32_t> Triangulate(std::span<const Vector2> polygon) {
    // Holds indices into polygon, so the result refers to the caller's points, three entries per
    // triangle. A simple polygon of n points yields n - 2 triangles, such as 8 for a ten-cornered
    // star.
    std::vector<std::uint32_t> remaining(polygon.size());
    for (std::uint32_t i = 0; i < remaining.size(); ++i) {
        remaining[i] = i;
    }
    std::vector<std::uint32_t> triangles;
    while (remaining.size() > 3) {
        const std::size_t m = remaining.size();
        bool clipped = false;
        for (std::size_t i = 0; i < m && !clipped; ++i) {
            const std::uint32_t ia = remaining[(i + m - 1) % m];
            const std::uint32_t ib = remaining[i];
            const std::uint32_t ic = remaining[(i + 1) % m];
            const Vector2& a = polygon[ia];
            const Vector2& b = polygon[ib];
            const Vector2& c = polygon[ic];
            if (Cross2(b - a, c - b) <= 0.0F) {
                continue; // a reflex corner is no ear
            }
            const bool empty = std::none_of(remaining.begin(), remaining.end(), [&](std::uint32_t k) {
                // The ear's own corners must be excluded by index, since InTriangle would count
                // them as inside.
                return k != ia && k != ib && k != ic && InTriangle(polygon[k], a, b, c);
            });
            if (empty) {
                triangles.insert(triangles.end(), {ia, ib, ic});
                // This makes m out of date, so clipped ends the scan and the outer loop starts a
                // new one over the shorter list.
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            break; // only a damaged (self-touching) outline gets here; what is left is not filled
        }
    }
    if (remaining.size() == 3) {
        triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    }
    return triangles;
}

} // namespace

Mesh Box(Vector3 size, Color color) {
    return BoxWithRadius(size, 0.0F, 1, color);
}

Mesh RoundedBox(Vector3 size, float radius, int segments, Color color) {
    const Vector3 half = glm::abs(size) * 0.5F;
    // A radius above the smallest half size would give the inner box in BoxFace a negative size.
    // For a size of (4, 2, 1) the limit is 0.5.
    radius = std::clamp(radius, 0.0F, std::min({half.x, half.y, half.z}));
    return BoxWithRadius(size, radius, std::max(segments, 1), color);
}

Mesh Sphere(float radius, int longitudeSegments, int latitudeSegments, Color color) {
    // Two steps are the least that give a body: pole, equator, pole. The angle runs from the top
    // pole down, the order Lathe needs; 8 steps and 16 longitude segments make 9 rings of 16
    // vertices.
    latitudeSegments = std::max(latitudeSegments, 2);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= latitudeSegments; ++k) {
        const float theta = Pi * static_cast<float>(k) / static_cast<float>(latitudeSegments);
        const Vector2 n(std::sin(theta), std::cos(theta));
        profile.push_back({radius * n.x, radius * n.y, n});
    }
    Assembly mesh(color);
    Lathe(mesh, profile, std::max(longitudeSegments, 3));
    return std::move(mesh).Finish();
}

Mesh Capsule(float radius, float height, int segments, int capRings, Color color) {
    capRings = std::max(capRings, 1);
    // The height includes both caps: radius 0.5 and height 2 put the cap centres at y = 0.5 and
    // -0.5. A height below twice the radius gives 0, and the result is a sphere of that radius.
    const float centre = std::max(height * 0.5F - radius, 0.0F);
    std::vector<ProfilePoint> profile;
    for (const float side : {1.0F, -1.0F}) {
        for (int k = 0; k <= capRings; ++k) {
            // The upper cap runs from the pole to the equator, the lower from the equator to the pole.
            const float t = static_cast<float>(k) / static_cast<float>(capRings);
            // Both caps contribute an equator ring with the same outward normal, and the band
            // Lathe makes between those two rings is the straight side. If centre is 0 the rings
            // coincide and Triangle drops that band.
            const float theta = 0.5F * Pi * (side > 0.0F ? t : 1.0F + t);
            const Vector2 n(std::sin(theta), std::cos(theta));
            profile.push_back({radius * n.x, side * centre + radius * n.y, n});
        }
    }
    Assembly mesh(color);
    Lathe(mesh, profile, std::max(segments, 3));
    return std::move(mesh).Finish();
}

Mesh Cylinder(float radius, float height, int segments, Color color) {
    const float h = height * 0.5F;
    // Each rim is listed twice, first with one surface's normal and then with the other's, so that
    // light does not blend round the edge.
    const ProfilePoint profile[] = {
        {0.0F, h, {0, 1}},    {radius, h, {0, 1}},   {radius, h, {1, 0}},
        {radius, -h, {1, 0}}, {radius, -h, {0, -1}}, {0.0F, -h, {0, -1}},
    };
    Assembly mesh(color);
    Lathe(mesh, profile, std::max(segments, 3));
    return std::move(mesh).Finish();
}

Mesh Cone(float radius, float height, int segments, Color color) {
    const float h = height * 0.5F;
    // The side runs along (radius, -height), and (height, radius) is perpendicular to it, pointing
    // outward and up. Radius 3 and height 4 give (0.8, 0.6).
    const Vector2 slant = glm::normalize(Vector2(height, radius));
    const ProfilePoint profile[] = {
        {0.0F, h, slant},
        {radius, -h, slant},
        {radius, -h, {0, -1}},
        {0.0F, -h, {0, -1}},
    };
    Assembly mesh(color);
    Lathe(mesh, profile, std::max(segments, 3));
    return std::move(mesh).Finish();
}

Mesh Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments, Color color) {
    const auto nu = static_cast<std::uint32_t>(std::max(majorSegments, 3));
    const auto nv = static_cast<std::uint32_t>(std::max(minorSegments, 3));
    Assembly mesh(color);
    for (std::uint32_t i = 0; i < nu; ++i) {
        const float u = 2.0F * Pi * static_cast<float>(i) / static_cast<float>(nu);
        for (std::uint32_t j = 0; j < nv; ++j) {
            const float v = 2.0F * Pi * static_cast<float>(j) / static_cast<float>(nv);
            // u goes round the main ring and v round the tube, so the outermost points lie at
            // majorRadius + minorRadius. Both directions wrap by modulo below, which leaves no
            // seam.
            const Vector3 n(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
            const Vector3 ring(majorRadius * std::cos(u), 0.0F, majorRadius * std::sin(u));
            mesh.Vertex(ring + n * minorRadius, n);
        }
    }
    for (std::uint32_t i = 0; i < nu; ++i) {
        for (std::uint32_t j = 0; j < nv; ++j) {
            const std::uint32_t a = i * nv + j;
            const std::uint32_t b = i * nv + (j + 1) % nv;
            const std::uint32_t c = ((i + 1) % nu) * nv + j;
            const std::uint32_t d = ((i + 1) % nu) * nv + (j + 1) % nv;
            mesh.Triangle(a, b, c);
            mesh.Triangle(b, d, c);
        }
    }
    return std::move(mesh).Finish();
}

Mesh Extrude(std::span<const Vector2> outline, float depth, Color color, float creaseDegrees) {
    const std::vector<Vector2> polygon = CleanOutline(outline);
    Assembly mesh(color);
    // Too few distinct points for an area: the result is an empty mesh.
    if (polygon.size() < 3) {
        return std::move(mesh).Finish();
    }
    // The solid is centred on z = 0: a depth of 2 reaches from -1 to 1.
    const float back = 0.5F * depth;
    const float front = -back;
    const std::size_t n = polygon.size();

    // Computed once for both caps, which use the same indices and differ only in winding and
    // normal.
    const std::vector<std::uint32_t> caps = Triangulate(polygon);
    for (const auto& [z, normal] : {std::pair{back, 1.0F}, std::pair{front, -1.0F}}) {
        std::vector<std::uint32_t> index(n);
        for (std::size_t i = 0; i < n; ++i) {
            index[i] = mesh.Vertex({polygon[i], z}, {0.0F, 0.0F, normal});
        }
        // Counter-clockwise in x-y faces +z; the front cap faces -z and turns the other way.
        for (std::size_t t = 0; t < caps.size(); t += 3) {
            if (normal > 0.0F) {
                mesh.Triangle(index[caps[t]], index[caps[t + 1]], index[caps[t + 2]]);
            } else {
                mesh.Triangle(index[caps[t]], index[caps[t + 2]], index[caps[t + 1]]);
            }
        }
    }

    // Outward normal of each edge i (from point i to point i + 1) of the counter-clockwise outline.
    std::vector<Vector2> edgeNormals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 e = polygon[(i + 1) % n] - polygon[i];
        // Turns the edge a quarter clockwise, which is outward because the inside lies to the
        // left: a bottom edge (1, 0) gives (0, -1). CleanOutline has merged coinciding neighbours,
        // so the edge has a length to divide by.
        edgeNormals[i] = glm::normalize(Vector2(e.y, -e.x));
    }
    // The dot product of two unit normals is the cosine of the angle between them, so a larger
    // value means a flatter corner. With a crease of 30 degrees the limit is 0.866: a hexagon's
    // corners (60 degrees, 0.5) stay sharp, those of a regular 24-gon (15 degrees, 0.966) are
    // smoothed.
    const float smoothLimit = std::cos(glm::radians(creaseDegrees));
    // The normal at point i on the side of edge `edge` (which starts or ends there).
    auto normalAt = [&](std::size_t point, std::size_t edge) {
        const Vector2 before = edgeNormals[(point + n - 1) % n];
        const Vector2 after = edgeNormals[point];
        return glm::dot(before, after) >= smoothLimit ? glm::normalize(before + after) : edgeNormals[edge];
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const Vector2 ni = normalAt(i, i);
        // Edge i ends at point j, so the edge argument is i again; j would give this wall the next
        // wall's normal at a sharp corner.
        const Vector2 nj = normalAt(j, i);
        // Each wall has four vertices of its own, so neighbours can differ in normal; at a
        // smoothed corner both get the same average.
        const std::uint32_t a = mesh.Vertex({polygon[i], front}, {ni, 0.0F});
        const std::uint32_t b = mesh.Vertex({polygon[j], front}, {nj, 0.0F});
        const std::uint32_t c = mesh.Vertex({polygon[j], back}, {nj, 0.0F});
        const std::uint32_t d = mesh.Vertex({polygon[i], back}, {ni, 0.0F});
        mesh.Triangle(a, b, d);
        mesh.Triangle(b, c, d);
    }
    return std::move(mesh).Finish();
}

std::vector<Vector2> StarOutline(int points, float outerRadius, float innerRadius) {
    points = std::max(points, 3);
    std::vector<Vector2> outline;
    for (int k = 0; k < 2 * points; ++k) {
        // Starts straight up and turns counter-clockwise. Even steps are tips and odd ones
        // notches: 5 points give 10 corners, 36 degrees apart.
        const float angle = 0.5F * Pi + Pi * static_cast<float>(k) / static_cast<float>(points);
        const float r = k % 2 == 0 ? outerRadius : innerRadius;
        outline.emplace_back(r * std::cos(angle), r * std::sin(angle));
    }
    return outline;
}

std::vector<Vector2> HeartOutline(float size, int samples) {
    samples = std::max(samples, 8);
    std::vector<Vector2> outline;
    Vector2 min(1e9F);
    Vector2 max(-1e9F);
    for (int k = 0; k < samples; ++k) {
        // The samples run from the cleft to the right and down, that is clockwise; Extrude accepts
        // this because CleanOutline reverses such outlines.
        const float t = 2.0F * Pi * static_cast<float>(k) / static_cast<float>(samples);
        const float s = std::sin(t);
        // The classic heart curve: 32 units wide, point down, the cleft at t = 0.
        const Vector2 p(16.0F * s * s * s, 13.0F * std::cos(t) - 5.0F * std::cos(2 * t) -
                                               2.0F * std::cos(3 * t) - std::cos(4 * t));
        outline.push_back(p);
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    const Vector2 centre = (min + max) * 0.5F;
    // The size is the width, and the height follows in proportion. The width is measured from the
    // samples, since they need not hit the curve's widest points; with 8 samples they do, and a
    // size of 2 gives a scale of 2 / 32.
    const float scale = size / (max.x - min.x);
    for (Vector2& p : outline) {
        p = (p - centre) * scale;
    }
    return outline;
}

} // namespace Engine::MeshBuilder

#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <span>
#include <vector>

// Closed primitive meshes centred on the origin, y up, in one colour, wound as Mesh describes.
// Segment counts are clamped to what still makes a solid.
namespace Engine::MeshBuilder {

// A box of the given full size with flat faces.
Mesh Box(Vector3 size, Color color = Color::White());
// A box whose edges and corners are rounded with the radius (clamped to half the smallest side), each
// rounding made of 2 x segments facets.
Mesh RoundedBox(Vector3 size, float radius, int segments = 3, Color color = Color::White());
Mesh Sphere(float radius, int longitudeSegments = 24, int latitudeSegments = 16,
            Color color = Color::White());
// A cylinder with hemispherical ends; height is the whole length along y, at least 2 x radius.
Mesh Capsule(float radius, float height, int segments = 24, int capRings = 6, Color color = Color::White());
Mesh Cylinder(float radius, float height, int segments = 24, Color color = Color::White());
// A cone standing on its base, apex up.
Mesh Cone(float radius, float height, int segments = 24, Color color = Color::White());
// A ring lying in the x-z plane: majorRadius to the middle of the tube, minorRadius of the tube.
Mesh Torus(float majorRadius, float minorRadius, int majorSegments = 32, int minorSegments = 16,
           Color color = Color::White());
// A closed outline in the x-y plane (either direction, not self-intersecting) made solid between
// z = -depth / 2 and z = +depth / 2, with flat caps. Side edges meeting at a sharper angle than
// creaseDegrees stay sharp; gentler ones are smoothed, so a curve reads as a curve.
Mesh Extrude(std::span<const Vector2> outline, float depth, Color color = Color::White(),
             float creaseDegrees = 35.0F);

// Outlines for Extrude: a star of `points` tips, pointing up.
std::vector<Vector2> StarOutline(int points, float outerRadius, float innerRadius);
// A heart about `size` wide, point down, centred on the origin.
std::vector<Vector2> HeartOutline(float size, int samples = 64);

} // namespace Engine::MeshBuilder

#pragma once

// A field and a heap of item-like bodies, shared by the physics tests and the physics benchmark.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace PhysicsScene {

using Engine::Vector3;

// The level's playing field: the floor's top at y = 0, walls around x in [-3, 3] and z in [-3, 6.5].
inline constexpr float FieldMinX = -3.0F;
inline constexpr float FieldMaxX = 3.0F;
inline constexpr float FieldMinZ = -3.0F;
inline constexpr float FieldMaxZ = 6.5F;
inline constexpr float WallHeight = 14.0F; // with a lid on top: nothing leaves, however it bounces
inline constexpr float WallThickness = 1.0F;
inline constexpr int ItemLayer = 8;

inline Engine::GameObject& StaticBox(const std::string& name, const Vector3& center, const Vector3& size) {
    Engine::GameObject& box = Engine::GameObject::Create(name);
    box.GetTransform().SetPosition(center);
    box.AddComponent<Engine::BoxCollider>().SetSize(size);
    return box;
}

// Floor, four walls and a lid, all static boxes.
inline void BuildField() {
    const float midX = (FieldMinX + FieldMaxX) / 2.0F;
    const float midZ = (FieldMinZ + FieldMaxZ) / 2.0F;
    const float spanX = FieldMaxX - FieldMinX + 2.0F * WallThickness;
    const float spanZ = FieldMaxZ - FieldMinZ + 2.0F * WallThickness;
    const float t = WallThickness;
    StaticBox("Floor", {midX, -t / 2.0F, midZ}, {spanX, t, spanZ});
    StaticBox("Lid", {midX, WallHeight + t / 2.0F, midZ}, {spanX, t, spanZ});
    StaticBox("WallLeft", {FieldMinX - t / 2.0F, WallHeight / 2.0F, midZ}, {t, WallHeight, spanZ});
    StaticBox("WallRight", {FieldMaxX + t / 2.0F, WallHeight / 2.0F, midZ}, {t, WallHeight, spanZ});
    StaticBox("WallNear", {midX, WallHeight / 2.0F, FieldMinZ - t / 2.0F}, {spanX, WallHeight, t});
    StaticBox("WallFar", {midX, WallHeight / 2.0F, FieldMaxZ + t / 2.0F}, {spanX, WallHeight, t});
}

inline bool InsideField(const Vector3& p) {
    return p.x > FieldMinX && p.x < FieldMaxX && p.z > FieldMinZ && p.z < FieldMaxZ && p.y > 0.0F &&
           p.y < WallHeight;
}

// Point clouds of the item kinds, about 0.6 to 1.0 units across, as a render mesh's vertices would be.
enum class ItemShape { Box, Sphere, Disc, Capsule };
inline constexpr std::array<ItemShape, 4> ItemShapes{ItemShape::Box, ItemShape::Sphere, ItemShape::Disc,
                                                     ItemShape::Capsule};

inline std::vector<Vector3> RingPoints(float radius, float y, int segments) {
    std::vector<Vector3> ring;
    for (int i = 0; i < segments; ++i) {
        const float a =
            2.0F * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        ring.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
    return ring;
}

inline std::vector<Vector3> ItemCloud(ItemShape shape) {
    std::vector<Vector3> cloud;
    auto add = [&cloud](const std::vector<Vector3>& points) {
        cloud.insert(cloud.end(), points.begin(), points.end());
    };
    switch (shape) {
    case ItemShape::Box: {
        // A bevelled box 0.8 x 0.6 x 0.7: each corner cut by three points.
        const Vector3 half{0.4F, 0.3F, 0.35F};
        const float bevel = 0.05F;
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 s{corner & 1 ? 1.0F : -1.0F, corner & 2 ? 1.0F : -1.0F, corner & 4 ? 1.0F : -1.0F};
            for (int axis = 0; axis < 3; ++axis) {
                Vector3 p = s * half;
                p[axis] -= s[axis] * bevel;
                cloud.push_back(p);
            }
        }
        break;
    }
    case ItemShape::Sphere: // a UV sphere, 0.8 across
        for (int ring = 1; ring < 8; ++ring) {
            const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / 8.0F;
            add(RingPoints(0.4F * std::sin(polar), 0.4F * std::cos(polar), 16));
        }
        cloud.emplace_back(0.0F, 0.4F, 0.0F);
        cloud.emplace_back(0.0F, -0.4F, 0.0F);
        break;
    case ItemShape::Disc: // a coin 0.9 across and 0.12 thick
        add(RingPoints(0.45F, 0.06F, 24));
        add(RingPoints(0.45F, -0.06F, 24));
        break;
    case ItemShape::Capsule: // 1.0 long, 0.36 across, along x
        for (int ring = 0; ring <= 6; ++ring) {
            const float polar = std::numbers::pi_v<float> / 2.0F * static_cast<float>(ring) / 6.0F;
            for (const float end : {-1.0F, 1.0F}) {
                for (Vector3 p : RingPoints(0.18F * std::cos(polar), 0.0F, 12)) {
                    cloud.emplace_back(end * (0.32F + 0.18F * std::sin(polar)), p.x, p.z);
                }
            }
        }
        break;
    }
    return cloud;
}

// A small deterministic generator, so that every run drops the same heap.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : _state(seed) {}
    float Next(float low, float high) {
        _state = _state * 1664525U + 1013904223U;
        return low + (high - low) * static_cast<float>(_state >> 8) / static_cast<float>(1U << 24);
    }

private:
    std::uint32_t _state;
};

struct Drop {
    ItemShape shape;
    Vector3 position;
    Engine::Quaternion rotation;
};

// count items over the field at heights from 2 to 9, a little apart from each other, turned every way.
inline std::vector<Drop> HeapDrops(int count, std::uint32_t seed = 7) {
    Lcg random(seed);
    std::vector<Drop> drops;
    const float margin = 0.6F;
    while (static_cast<int>(drops.size()) < count) {
        const float share = static_cast<float>(drops.size()) / static_cast<float>(std::max(count - 1, 1));
        const Vector3 p{random.Next(FieldMinX + margin, FieldMaxX - margin), 2.0F + 7.0F * share,
                        random.Next(FieldMinZ + margin, FieldMaxZ - margin)};
        bool clear = true;
        for (const Drop& other : drops) {
            clear = clear && glm::length(other.position - p) > 1.05F;
        }
        if (!clear) {
            continue;
        }
        const Vector3 axis = glm::normalize(
            Vector3(random.Next(-1, 1), random.Next(-1, 1), random.Next(-1, 1)) + Vector3(1e-3F));
        const auto rotation = glm::angleAxis(random.Next(0.0F, 2.0F * std::numbers::pi_v<float>), axis);
        drops.push_back({ItemShapes[drops.size() % ItemShapes.size()], p, rotation});
    }
    return drops;
}

inline Engine::GameObject& Item(const Drop& drop, const std::string& name = "Item") {
    // As a template builds it: the components wake once all their fields are set.
    const Engine::World::BuildScope scope(Engine::World::Current());
    Engine::GameObject& item = Engine::GameObject::Create(name);
    item.SetLayer(ItemLayer);
    item.GetTransform().SetPositionAndRotation(drop.position, drop.rotation);
    const std::vector<Vector3> cloud = ItemCloud(drop.shape);
    item.AddComponent<Engine::MeshCollider>().SetPoints(cloud);
    item.AddComponent<Engine::Rigidbody>();
    return item;
}

// A dynamic box of the given size, a unit of mass.
inline Engine::Rigidbody& BoxBody(const Vector3& position, const Vector3& size = Vector3(1.0F),
                                  const std::string& name = "Box") {
    const Engine::World::BuildScope scope(Engine::World::Current());
    Engine::GameObject& box = Engine::GameObject::Create(name);
    box.GetTransform().SetPosition(position);
    box.AddComponent<Engine::BoxCollider>().SetSize(size);
    return box.AddComponent<Engine::Rigidbody>();
}

inline std::vector<Engine::Rigidbody*> DropHeap(int count, std::uint32_t seed = 7) {
    std::vector<Engine::Rigidbody*> bodies;
    for (const Drop& drop : HeapDrops(count, seed)) {
        bodies.push_back(Item(drop).GetComponent<Engine::Rigidbody>());
    }
    return bodies;
}

} // namespace PhysicsScene

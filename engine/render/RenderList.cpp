#include "engine/render/RenderList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace Engine {

namespace {

struct Drawable {
    int order;
    std::size_t sequence; // place in hierarchy order, for equal orders
    const IDrawable2D* drawable;
};

// Position, rotation and scale as one matrix, built directly rather than by multiplying three.
Matrix4x4 LocalMatrix(const Transform& t) {
    const glm::mat3 r = glm::mat3_cast(t.LocalRotation());
    const Vector3& s = t.LocalScale();
    Matrix4x4 m(1.0F);
    m[0] = Vector4(r[0] * s.x, 0.0F);
    m[1] = Vector4(r[1] * s.y, 0.0F);
    m[2] = Vector4(r[2] * s.z, 0.0F);
    m[3] = Vector4(t.LocalPosition(), 1.0F);
    return m;
}

// The product of two poses, which have no projective part: a quarter of the work of a full product.
Matrix4x4 Compose(const Matrix4x4& parent, const Matrix4x4& local) {
    const glm::mat3 p(parent);
    Matrix4x4 m(1.0F);
    m[0] = Vector4(p * Vector3(local[0]), 0.0F);
    m[1] = Vector4(p * Vector3(local[1]), 0.0F);
    m[2] = Vector4(p * Vector3(local[2]), 0.0F);
    m[3] = Vector4(p * Vector3(local[3]) + Vector3(parent[3]), 1.0F);
    return m;
}

// One depth-first walk over the active hierarchy: world matrices come down from the parents (worked out only
// for objects that draw in 3D or have children), and the order of the walk is the hierarchy order of the
// 2D pass.
class Collector {
public:
    Collector(RenderList& out, std::vector<Drawable>& drawables) : _out(out), _drawables(drawables) {}

    void Visit(const GameObject& object, const Matrix4x4* parentToWorld) {
        // Destroyed objects are gone from the frame already, though they are freed only at its end.
        if (!object.ActiveSelf() || object.IsDestroyPending()) {
            return;
        }
        const Transform& transform = object.GetTransform();
        Matrix4x4 localToWorld;
        bool known = false;
        const auto world = [&]() -> const Matrix4x4& {
            if (!known) {
                localToWorld =
                    parentToWorld ? Compose(*parentToWorld, LocalMatrix(transform)) : LocalMatrix(transform);
                known = true;
            }
            return localToWorld;
        };
        for (const auto& component : object.Components()) {
            // The transform places the object; it draws nothing itself.
            if (component.get() != &transform) {
                Collect(*component, world);
            }
        }
        if (transform.ChildCount() > 0) {
            const Matrix4x4& childParent = world();
            for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
                Visit(transform.GetChild(i).GetGameObject(), &childParent);
            }
        }
    }

    [[nodiscard]] bool FoundLight() const { return _foundLight; }

private:
    template <class WorldMatrix>
    void Collect(const Component& component, const WorldMatrix& world) {
        if (!component.IsActiveAndEnabled()) {
            return;
        }
        // The three are final: comparing the exact type is enough, and much cheaper than a cast that
        // searches.
        const std::type_info& type = typeid(component);
        if (type == typeid(MeshRenderer)) {
            const auto& renderer = static_cast<const MeshRenderer&>(component);
            if (renderer.mesh && !renderer.mesh->Empty()) {
                _out.meshes.push_back({renderer.mesh, world(), renderer.tint, renderer.castShadows});
            }
            return;
        }
        if (type == typeid(ParticleSystem)) {
            static_cast<const ParticleSystem&>(component).AppendDraws(_out.particles);
            return;
        }
        if (type == typeid(Light)) {
            const auto* light = static_cast<const Light*>(&component);
            if (!_foundLight) {
                _foundLight = true;
                _out.light.direction = glm::normalize(Vector3(world()[2]));
                _out.light.color = light->color;
                _out.light.intensity = light->intensity;
                _out.light.shadowStrength = light->shadowStrength;
            }
            return;
        }
        if (const auto* drawable = dynamic_cast<const IDrawable2D*>(&component)) {
            _drawables.push_back({drawable->DrawOrder(), _drawables.size(), drawable});
        }
    }

    RenderList& _out;
    std::vector<Drawable>& _drawables;
    bool _foundLight = false;
};

} // namespace

void BuildRenderList(const World& world, int width, int height, RenderList& out) {
    out.width = width;
    out.height = height;
    out.meshes.clear();
    out.particles.clear();
    out.overlay.Clear();
    out.ambient = RenderSettings::AmbientLight();
    out.shadowDistance = RenderSettings::ShadowDistance();
    out.light = DirectionalLightData{};

    if (const Camera* camera = Camera::Main(world)) {
        const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0F;
        out.hasCamera = true;
        out.view = camera->ViewMatrix();
        out.projection = camera->ProjectionMatrix(aspect);
        out.cameraPosition = camera->GetTransform().Position();
        out.clearColor = camera->backgroundColor;
    } else {
        out.hasCamera = false;
        out.view = Matrix4x4(1.0F);
        out.projection = Matrix4x4(1.0F);
        out.cameraPosition = Vector3(0.0F);
        out.clearColor = RenderList{}.clearColor;
    }

    // Kept between frames so that a frame allocates nothing once the scene has settled.
    thread_local std::vector<Drawable> drawables;
    drawables.clear();
    Collector collector(out, drawables);
    for (const auto& object : world.Objects()) {
        if (object->GetTransform().Parent() == nullptr) {
            collector.Visit(*object, nullptr);
        }
    }
    if (!collector.FoundLight()) {
        out.light.intensity = 0.0F;
    }

    // Equal orders keep hierarchy order; a plain sort on both keys needs no scratch memory, unlike a stable
    // one.
    std::sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const Drawable& d : drawables) {
        // A drawable that fails loses its own quads, not the frame.
        try {
            d.drawable->Draw(out.overlay);
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
}

} // namespace Engine

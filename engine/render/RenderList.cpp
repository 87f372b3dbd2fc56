#include "engine/render/RenderList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <exception>

namespace Engine {

namespace {

struct Drawable {
    int order;
    std::size_t sequence; // place in hierarchy order, for equal orders
    const IDrawable2D* drawable;
};

// Destroyed objects are gone from the frame already, though they are freed only at its end; destroying an
// object marks only the object itself, so its children ask up the hierarchy.
bool BeingDestroyed(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject().IsDestroyPending()) {
            return true;
        }
    }
    return false;
}

// Whether a 2D element stays out of the frame: being destroyed, or under a part culled from drawing.
bool LeftOutOf2D(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (t->IsDrawCulled() || t->GetGameObject().IsDestroyPending()) {
            return true;
        }
    }
    return false;
}

} // namespace

void BuildRenderList(const World& world, int width, int height, RenderList& out) {
    out.width = width;
    out.height = height;
    out.meshes.clear();
    out.meshesAboveUi.clear();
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

    // The world indexes what draws: the frame visits only that, in hierarchy order, never every object.
    const unsigned aboveUi = RenderSettings::AboveUiLayers();
    world.ForEachIndexed<MeshRenderer>(
        [&out, aboveUi](const Component& component, const MeshRenderer& renderer) {
            const GameObject& object = component.GetGameObject();
            if (renderer.mesh && !renderer.mesh->Empty() && !BeingDestroyed(object)) {
                auto& draws = (aboveUi >> object.Layer() & 1U) != 0 ? out.meshesAboveUi : out.meshes;
                draws.push_back({renderer.mesh, component.GetTransform().LocalToWorldMatrix(), renderer.tint,
                                 renderer.castShadows});
            }
        });
    world.ForEachIndexed<ParticleSystem>([&out](const Component& component, const ParticleSystem& particles) {
        if (!BeingDestroyed(component.GetGameObject())) {
            particles.AppendDraws(out.particles);
        }
    });
    bool foundLight = false;
    world.ForEachIndexed<Light>([&out, &foundLight](const Component& component, const Light& light) {
        if (foundLight || BeingDestroyed(component.GetGameObject())) {
            return;
        }
        foundLight = true;
        out.light.direction = glm::normalize(Vector3(component.GetTransform().LocalToWorldMatrix()[2]));
        out.light.color = light.color;
        out.light.intensity = light.intensity;
        out.light.shadowStrength = light.shadowStrength;
    });
    if (!foundLight) {
        out.light.intensity = 0.0F;
    }

    // Culling comes first, so that what it leaves out is never laid out for drawing nor drawn.
    world.ForEachIndexed<ICuller2D>([](const Component& component, ICuller2D& culler) {
        if (!BeingDestroyed(component.GetGameObject())) {
            culler.CullForDrawing();
        }
    });

    // Kept between frames so that a frame allocates nothing once the scene has settled.
    thread_local std::vector<Drawable> drawables;
    drawables.clear();
    world.ForEachIndexed<IDrawable2D>([](const Component& component, const IDrawable2D& drawable) {
        if (!LeftOutOf2D(component.GetGameObject())) {
            drawables.push_back({drawable.DrawOrder(), drawables.size(), &drawable});
        }
    });

    // Equal orders keep hierarchy order; a plain sort on both keys needs no scratch memory, unlike a stable
    // one.
    std::sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    // The glyph atlas grows or starts over at the first layout of a frame; doing that before any text is
    // placed keeps the quads of texts placed earlier in the frame valid.
    GlyphAtlas::Instance().BeginLayout(Time::FrameCount());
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

#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

#include <memory>
#include <vector>

namespace Engine {

class Mesh;
class World;

// One mesh to draw with the lit material.
struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 localToWorld{1.0F};
    Color tint = Color::White();
    bool castShadows = true;
};

// One soft round billboard of a particle effect.
struct ParticleDraw {
    Vector3 position{0.0F};
    float size = 0.1F;
    Color color = Color::White();
    float glow = 0.0F; // 0: covers what is behind as its alpha says; 1: adds its light to it
};

struct DirectionalLightData {
    Vector3 direction{0.3F, -1.0F, 0.4F}; // where the light travels
    Color color = Color::FromHex(0xFFF1DC);
    float intensity = 1.0F;
    float shadowStrength = 1.0F; // 0: no shadows
};

// Everything one frame draws, gathered from the active scene objects without touching the GPU (so headless
// runs build it too): the main camera's view, the lit meshes, the particles, and the 2D pass.
struct RenderList {
    int width = 0;
    int height = 0;
    Matrix4x4 view{1.0F};
    Matrix4x4 projection{1.0F};
    bool hasCamera = false; // without a camera only the background and the 2D pass are drawn
    Vector3 cameraPosition{0.0F};
    Color clearColor = Color::FromHex(0x2B3A55);
    Color ambient = Color::FromHex(0x5A6478);
    float shadowDistance = 50.0F; // shadows are drawn up to this far in front of the camera
    DirectionalLightData light;
    std::vector<MeshDraw> meshes;
    std::vector<MeshDraw> meshesAboveUi; // drawn after the 2D pass (RenderSettings::AboveUiLayers)
    std::vector<ParticleDraw> particles;
    DrawList2D overlay;
};

// Gathers the frame's render list from the world's active objects for a view of width x height pixels.
void BuildRenderList(const World& world, int width, int height, RenderList& out);

} // namespace Engine

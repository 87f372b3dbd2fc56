#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/GlProgram.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

// The 3D meshes: a shadow map from the directional light, then every mesh with the lit material, solid
// ones first, see-through ones after them from far to near. Meshes are uploaded once per revision.
class GlMeshPass {
public:
    GlMeshPass();

    // Draws into the framebuffer `target` (the one the frame goes to), whose size is the list's.
    void Render(const RenderList& list, GLuint target);
    // The meshes drawn above the 2D pass: over a fresh depth buffer and without shadows.
    void RenderAboveUi(const RenderList& list, GLuint target);

private:
    struct GpuMesh {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
        std::weak_ptr<const Mesh> owner;
        std::uint64_t lastFrame = 0;
    };

    void Draw(const RenderList& list, const std::vector<MeshDraw>& meshes, GLuint target, bool shadows);
    const GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    void RenderShadowMap(const Matrix4x4& lightViewProjection);
    void DrawMesh(const MeshDraw& draw, const GpuMesh& gpu, GLint modelLocation) const;
    void Evict();

    GlProgram _shadowProgram;
    GlProgram _litProgram;
    struct ShadowUniforms {
        GLint model;
        GLint lightViewProjection;
    } _shadowUniforms{};
    struct LitUniforms {
        GLint model;
        GLint normalMatrix;
        GLint viewProjection;
        GLint lightViewProjection;
        GLint normalOffset;
        GLint tint;
        GLint toLight;
        GLint lightColor;
        GLint ambient;
        GLint cameraPosition;
        GLint shadowMap;
        GLint shadowStrength;
        GLint shadowTexel;
    } _litUniforms{};
    GlTexture _shadowMap;
    GlFramebuffer _shadowFramebuffer;
    std::unordered_map<std::uint64_t, GpuMesh> _meshes;
    std::uint64_t _frame = 0;
    // Scratch kept between frames: the draws of this frame with their uploaded meshes.
    struct Pending {
        const MeshDraw* draw;
        const GpuMesh* gpu;
        float depth;
    };
    std::vector<Pending> _solid;
    std::vector<Pending> _seeThrough;
};

} // namespace Engine

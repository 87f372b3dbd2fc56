/*
 * Turns the mesh lists of a RenderList into OpenGL draws. Draw sorts the meshes into solid and
 * see-through lists, uploading those the GPU does not hold yet. It then fits and fills the shadow
 * map from those lists, and shades them into the target. Uploaded buffers live in a map keyed by
 * mesh revision, and the sorted lists point into that map and into the render list, so they hold
 * only for the Draw that filled them. Render advances the frame counter by which unused buffers
 * are found; RenderAboveUi draws under the same frame number.
 */
#include "engine/render/gl/GlMeshPass.h"

#include "engine/render/gl/GlColor.h"
#include "engine/render/gl/GlShaders.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Engine {

namespace {

// Side in texels. The texture, the viewport, the fitting of the light's box and the texel sizes
// given to the shader must all agree on it.
constexpr int ShadowMapSize = 2048;
// Frames an uploaded mesh stays without being drawn before its buffers are given back.
constexpr std::uint64_t UnusedFrames = 600;

// 28 bytes per vertex: 12 of position, 12 of normal, 4 of colour. The attribute pointers in Upload
// follow this layout.
struct GpuVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
};

// Rounds to the nearest step after clamping: 0.5 gives 128, and 1.7 gives 255 instead of wrapping
// round.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0F, 1.0F) * 255.0F + 0.5F);
}

// A negative determinant means an odd number of mirrored axes: scale (-1, 1, 1) mirrors, while
// (-1, -1, 1) is only a half turn.
bool Mirrors(const Matrix4x4& m) {
    return glm::determinant(glm::mat3(m)) < 0.0F;
}

} // namespace

// Needs a current context, since the programs and the GL object members are made here. If it
// throws, the members already built give their GL names back.
GlMeshPass::GlMeshPass()
    : _shadowProgram("shadow", GlShaders::ShadowVertex, GlShaders::ShadowFragment),
      _litProgram("lit", GlShaders::LitVertex, GlShaders::LitFragment) {
    _shadowUniforms = {_shadowProgram.Uniform("uModel"), _shadowProgram.Uniform("uLightViewProjection")};
    // Filled by position, so the names must stay in the order of the fields of LitUniforms.
    _litUniforms = {
        _litProgram.Uniform("uModel"),          _litProgram.Uniform("uNormalMatrix"),
        _litProgram.Uniform("uViewProjection"), _litProgram.Uniform("uLightViewProjection"),
        _litProgram.Uniform("uNormalOffset"),   _litProgram.Uniform("uTint"),
        _litProgram.Uniform("uToLight"),        _litProgram.Uniform("uLightColor"),
        _litProgram.Uniform("uAmbient"),        _litProgram.Uniform("uCameraPosition"),
        _litProgram.Uniform("uShadowMap"),      _litProgram.Uniform("uShadowStrength"),
        _litProgram.Uniform("uShadowTexel"),
    };

    glBindTexture(GL_TEXTURE_2D, _shadowMap.Id());
    // 16 bits of depth: the light's box is fitted to the scene, so a step of 1/65536 of its depth is far
    // finer than the normal offset against acne, and the map takes half the memory of a 24-bit one.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, ShadowMapSize, ShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Linear filtering of a comparison gives each lookup a 2 x 2 soft edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of comparing a reference depth with the stored one, lit where the
    // reference is not farther, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    // The caller's framebuffer may be other than 0, so it is remembered and bound again, also
    // before the throw below.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap.Id(), 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing to and reading from colour are switched off; some
    // GL versions call the framebuffer incomplete otherwise.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("the shadow map framebuffer is incomplete");
    }
}

// Finds or makes the buffers for a mesh's current revision and marks them as used in this frame.
// The pointer stays good while other meshes are added, as an unordered_map does not move its
// elements; only Evict ends it.
const GlMeshPass::GpuMesh* GlMeshPass::Upload(const std::shared_ptr<const Mesh>& mesh) {
    const auto found = _meshes.find(mesh->Revision());
    if (found != _meshes.end()) {
        found->second.lastFrame = _frame;
        return &found->second;
    }
    GpuMesh& gpu = _meshes[mesh->Revision()];
    // Held weakly, so this cache does not keep a mesh alive and Evict can tell when it is gone.
    gpu.owner = mesh;
    gpu.lastFrame = _frame;
    gpu.indexCount = static_cast<GLsizei>(mesh->Indices().size());

    std::vector<GpuVertex> vertices(mesh->VertexCount());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = mesh->Positions()[i];
        const Vector3& n = mesh->Normals()[i];
        const Color& c = mesh->Colors()[i];
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}};
    }
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute pointers made while it is bound.
    glBindVertexArray(gpu.vertexArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Indices().size_bytes()),
                 mesh->Indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    // Normalized: the shader reads bytes 0 to 255 as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, color)));
    // Unbound so that a later index buffer binding does not replace the one recorded in this
    // mesh's vertex array.
    glBindVertexArray(0);
    return &gpu;
}

// The target is not cleared here; the meshes are drawn over the colour and depth it already holds.
void GlMeshPass::Render(const RenderList& list, GLuint target) {
    ++_frame;
    Draw(list, list.meshes, target, true);
    // Looking through the map once in 60 frames is enough. It comes after Draw, which is done with
    // its pointers into the map by then.
    if (_frame % 60 == 0) {
        Evict();
    }
}

void GlMeshPass::RenderAboveUi(const RenderList& list, GLuint target) {
    if (list.meshesAboveUi.empty()) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // glClear leaves depth alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    Draw(list, list.meshesAboveUi, target, false);
}

void GlMeshPass::Draw(const RenderList& list, const std::vector<MeshDraw>& meshes, GLuint target,
                      bool shadows) {
    _solid.clear();
    _seeThrough.clear();
    const Matrix4x4 viewProjection = list.projection * list.view;
    for (const MeshDraw& draw : meshes) {
        // What is left out here is neither uploaded nor drawn into the shadow map.
        if (!draw.mesh || draw.mesh->Empty() || draw.tint.a <= 0.0F) {
            continue;
        }
        const GpuMesh* gpu = Upload(draw.mesh);
        // The tint's alpha alone decides: 1 is solid, 0.5 is see-through, whatever the vertex
        // colours hold.
        if (draw.tint.a >= 1.0F) {
            _solid.push_back({&draw, gpu, 0.0F});
        } else {
            const Vector3 centre = draw.mesh->GetBounds().Transformed(draw.localToWorld).center;
            // View-space z grows away from the camera in this left-handed world, so a larger depth
            // is farther.
            _seeThrough.push_back({&draw, gpu, (list.view * Vector4(centre, 1.0F)).z});
        }
    }

    // Comes after the sorting, because RenderShadowMap draws from the two lists. Without a valid
    // fit both matrices stay identity and the strength below is set to 0.
    const ShadowView shadow = shadows ? FitShadow(list, ShadowMapSize) : ShadowView{};
    const Matrix4x4 lightViewProjection = shadow.projection * shadow.view;
    if (shadow.valid) {
        RenderShadowMap(lightViewProjection);
    }

    // RenderShadowMap leaves its own framebuffer and viewport set, so both are set again.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, list.width, list.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    _litProgram.Use();
    const LitUniforms& u = _litUniforms;
    GlProgram::Set(u.viewProjection, viewProjection);
    GlProgram::Set(u.lightViewProjection, lightViewProjection);
    // One and a half shadow texels along the normal, in world units.
    const float texelWorld = shadow.valid ? 2.0F / (shadow.projection[0][0] * ShadowMapSize) : 0.0F;
    // The orthographic projection holds 2 / width in [0][0], so texelWorld is width / 2048: a box
    // 20.48 units wide has texels of 0.01 and an offset of 0.015.
    GlProgram::Set(u.normalOffset, 1.5F * texelWorld);
    // The list stores where the light travels; the shader gets the way back to it. The direction
    // must not be zero, as it has no unit length then.
    GlProgram::Set(u.toLight, -glm::normalize(list.light.direction));
    GlProgram::Set(u.lightColor, LinearRgb(list.light.color) * std::max(list.light.intensity, 0.0F));
    GlProgram::Set(u.ambient, LinearRgb(list.ambient));
    GlProgram::Set(u.cameraPosition, list.cameraPosition);
    GlProgram::Set(u.shadowStrength, shadow.valid ? std::clamp(list.light.shadowStrength, 0.0F, 1.0F) : 0.0F);
    GlProgram::Set(u.shadowTexel, Vector2(1.0F / ShadowMapSize));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowMap.Id());
    GlProgram::Set(u.shadowMap, 0);

    for (const Pending& p : _solid) {
        DrawMesh(*p.draw, *p.gpu, u.model);
    }
    if (!_seeThrough.empty()) {
        // From far to near, since each blend needs what lies behind it already in the target. The
        // order is per mesh, by the centre of its box.
        std::sort(_seeThrough.begin(), _seeThrough.end(),
                  [](const Pending& a, const Pending& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // See-through meshes are still hidden by solid ones but write no depth, so they do not cut
        // each other out.
        glDepthMask(GL_FALSE);
        for (const Pending& p : _seeThrough) {
            DrawMesh(*p.draw, *p.gpu, u.model);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // The last mesh may have been a mirrored one, so the usual winding is put back.
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

// Expects the lit program in use, with the uniforms shared by the whole frame already set by Draw.
void GlMeshPass::DrawMesh(const MeshDraw& draw, const GpuMesh& gpu, GLint modelLocation) const {
    GlProgram::Set(modelLocation, draw.localToWorld);
    // The inverse transpose keeps normals at right angles to a surface under uneven scale: scale
    // (2, 1, 1) turns into (0.5, 1, 1) for them.
    GlProgram::Set(_litUniforms.normalMatrix, glm::transpose(glm::inverse(glm::mat3(draw.localToWorld))));
    GlProgram::Set(_litUniforms.tint, Vector4(draw.tint.r, draw.tint.g, draw.tint.b, draw.tint.a));
    // Front faces are clockwise on screen (see Mesh); a mirroring pose turns them round.
    glFrontFace(Mirrors(draw.localToWorld) ? GL_CCW : GL_CW);
    glBindVertexArray(gpu.vertexArray.Id());
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Draws the depth of the casters as the light sees them, with the same vertex arrays as the lit
// pass.
void GlMeshPass::RenderShadowMap(const Matrix4x4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer.Id());
    glViewport(0, 0, ShadowMapSize, ShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Depth pushed back a little more where surfaces are steep to the light: no self-shadowing stripes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5F, 2.0F);
    _shadowProgram.Use();
    GlProgram::Set(_shadowUniforms.lightViewProjection, lightViewProjection);
    // The tint is not passed on, so a see-through mesh casts as full a shadow as a solid one.
    for (const auto* group : {&_solid, &_seeThrough}) {
        for (const Pending& p : *group) {
            if (!p.draw->castShadows) {
                continue;
            }
            GlProgram::Set(_shadowUniforms.model, p.draw->localToWorld);
            glFrontFace(Mirrors(p.draw->localToWorld) ? GL_CCW : GL_CW);
            glBindVertexArray(p.gpu->vertexArray.Id());
            glDrawElements(GL_TRIANGLES, p.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
    // Left on, it would shift the depths of the lit pass as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Drops meshes that no longer exist or were long unused: one last drawn in frame 1 goes in frame
// 660, the first multiple of 60 more than 600 later. Erasing an entry deletes its GL objects, so
// the context must be current.
void GlMeshPass::Evict() {
    std::erase_if(_meshes, [this](const auto& entry) {
        return entry.second.owner.expired() || _frame - entry.second.lastFrame > UnusedFrames;
    });
}

} // namespace Engine

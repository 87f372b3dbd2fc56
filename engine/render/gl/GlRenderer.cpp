#include "engine/render/gl/GlRenderer.h"

#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlOverlayPass.h"
#include "engine/render/gl/GlParticlePass.h"

namespace Engine {

struct GlRenderer::State {
    GlMeshPass meshes;
    GlParticlePass particles;
    GlOverlayPass overlay;
};

GlRenderer::GlRenderer() : _state(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(const RenderList& list) {
    if (list.width <= 0 || list.height <= 0) {
        return;
    }
    // The frame goes wherever the platform pointed drawing (not every platform's window is framebuffer 0).
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const auto target = static_cast<GLuint>(bound);

    glViewport(0, 0, list.width, list.height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // The background is shown as authored; alpha 1 so that a window system blending by alpha shows it too.
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (list.hasCamera) {
        _state->meshes.Render(list, target);
        _state->particles.Render(list);
    }
    _state->overlay.Render(list);
    if (list.hasCamera) {
        _state->meshes.RenderAboveUi(list, target);
    }
}

} // namespace Engine

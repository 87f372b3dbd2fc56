/*
 * Draws the frame's particles in one instanced call. The constructor records once how an instance
 * is laid out in the buffer; Render then filters and sorts pointers into the list, packs the
 * survivors into the same layout, uploads them and draws. The two scratch vectors are cleared
 * rather than freed, so their capacity carries over between frames.
 */
#include "engine/render/gl/GlParticlePass.h"

#include "engine/render/gl/GlShaders.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

namespace {

// Rounds to the nearest step, so 0.5 gives 127.5 + 0.5 = 128. The clamp comes first because
// converting an out-of-range float to an integer is undefined.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0F, 1.0F) * 255.0F + 0.5F);
}

} // namespace

// Attribute pointers capture the buffer bound at the time of the call, so both binds must come
// first. Locations 0 to 3 must match the layout numbers in ParticleVertex.
GlParticlePass::GlParticlePass()
    : _program("particles", GlShaders::ParticleVertex, GlShaders::ParticleFragment),
      _view(_program.Uniform("uView")), _projection(_program.Uniform("uProjection")) {
    glBindVertexArray(_vertexArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _instances.Id());
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Instance, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Instance, size)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Instance, glow)));
    // Divisor 1 advances the data once per instance; the four corners come from gl_VertexID alone.
    for (GLuint attribute = 0; attribute < 4; ++attribute) {
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
}

void GlParticlePass::Render(const RenderList& list) {
    if (list.particles.empty()) {
        return;
    }
    _order.clear();
    for (const ParticleDraw& p : list.particles) {
        if (p.color.a > 0.0F && p.size > 0.0F) {
            // The pointers refer into list.particles, so they hold only during this call.
            _order.emplace_back((list.view * Vector4(p.position, 1.0F)).z, &p);
        }
    }
    if (_order.empty()) {
        return;
    }
    std::sort(_order.begin(), _order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    _data.clear();
    for (const auto& [depth, p] : _order) {
        _data.push_back({{p->position.x, p->position.y, p->position.z},
                         p->size,
                         {Byte(p->color.r), Byte(p->color.g), Byte(p->color.b), Byte(p->color.a)},
                         std::clamp(p->glow, 0.0F, 1.0F)});
    }

    glBindVertexArray(_vertexArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _instances.Id());
    // A fresh store each frame: the driver need not wait for last frame's draw to finish with the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_data.size() * sizeof(Instance)), _data.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    GlProgram::Set(_view, list.view);
    GlProgram::Set(_projection, list.projection);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_data.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace Engine

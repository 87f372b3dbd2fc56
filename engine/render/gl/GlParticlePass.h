#pragma once

#include "engine/render/RenderList.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/GlProgram.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Particles as soft round camera-facing squares, one instance each, far to near, after the meshes: they are
// hidden behind solid things but write no depth themselves.
class GlParticlePass {
public:
    GlParticlePass();

    void Render(const RenderList& list);

private:
    struct Instance {
        float position[3];
        float size;
        std::uint8_t color[4];
        float glow;
    };

    GlProgram _program;
    GLint _view;
    GLint _projection;
    GlVertexArray _vertexArray;
    GlBuffer _instances;
    std::vector<std::pair<float, const ParticleDraw*>> _order;
    std::vector<Instance> _data;
};

} // namespace Engine

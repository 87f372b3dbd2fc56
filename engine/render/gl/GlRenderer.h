#pragma once

#include "engine/render/RenderList.h"

#include <memory>

namespace Engine {

// Draws render lists with OpenGL 3.3 core (or OpenGL ES 3.0) into the current context's default framebuffer.
// Construct and use it only while the context the platform created is current. Construction throws
// std::runtime_error with the driver's log when a shader does not build.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(const RenderList& list);

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Engine

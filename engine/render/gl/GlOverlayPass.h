#pragma once

#include "engine/render/OverlayBatcher.h"
#include "engine/render/RenderList.h"
#include "engine/render/gl/GlObject.h"
#include "engine/render/gl/GlProgram.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

// The 2D pass over everything: one vertex buffer per frame, one draw call per run of quads that share a clip
// rectangle, both atlases bound together. Atlases are uploaded when their version changes.
class GlOverlayPass {
public:
    GlOverlayPass();

    void Render(const RenderList& list);

private:
    // A texture following one of the CPU atlases.
    struct Atlas {
        GlTexture texture;
        std::uint64_t version = std::numeric_limits<std::uint64_t>::max();
    };

    void UploadGlyphs();
    void UploadSprites();
    void EnsureIndices(std::size_t quads);

    GlProgram _program;
    GLint _viewSize;
    GlVertexArray _vertexArray;
    GlBuffer _vertices;
    GlBuffer _indices;
    std::size_t _indexedQuads = 0;
    Atlas _glyphs;
    Atlas _sprites;
    OverlayBatcher _batcher;
};

} // namespace Engine

/*
 * Draws the 2D pass in one go over whatever framebuffer is bound. The batcher turns the overlay's
 * draw list into quads grouped in batches; their vertices are sent anew each frame, while the
 * index buffer is kept and only grows. Glyphs and sprites come from two atlas textures, uploaded
 * again only when an atlas shows a new version. Blending expects premultiplied colour, so sprite
 * pixels are multiplied by their alpha before upload.
 */
#include "engine/render/gl/GlOverlayPass.h"

#include "engine/render/gl/GlShaders.h"
#include "engine/sprites/SpriteAtlas.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

// Leaves the texture bound, which the glTexImage2D calls after it rely on. The default minifying
// filter wants mipmaps, and these textures have none.
void SetUpTexture(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Describes one field of OverlayVertex to the vertex array and array buffer bound at the time;
// normalized bytes reach the shader as 0 to 1.
void Attribute(GLuint index, GLint size, GLenum type, bool normalized, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, sizeof(OverlayVertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

GlOverlayPass::GlOverlayPass()
    : _program("overlay", GlShaders::OverlayVertex, GlShaders::OverlayFragment),
      _viewSize(_program.Uniform("uViewSize")) {
    glBindVertexArray(_vertexArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Id());
    // position and local make one vec4: they sit side by side in the vertex.
    static_assert(offsetof(OverlayVertex, local) == offsetof(OverlayVertex, position) + sizeof(Vector2));
    Attribute(0, 4, GL_FLOAT, false, offsetof(OverlayVertex, position));
    Attribute(1, 4, GL_FLOAT, false, offsetof(OverlayVertex, shape));
    Attribute(2, 4, GL_FLOAT, false, offsetof(OverlayVertex, shadow));
    Attribute(3, 2, GL_FLOAT, false, offsetof(OverlayVertex, uv));
    Attribute(4, 4, GL_UNSIGNED_BYTE, true, offsetof(OverlayVertex, color));
    Attribute(5, 4, GL_UNSIGNED_BYTE, true, offsetof(OverlayVertex, colorTop));
    Attribute(6, 4, GL_UNSIGNED_BYTE, true, offsetof(OverlayVertex, outlineColor));
    Attribute(7, 4, GL_UNSIGNED_BYTE, true, offsetof(OverlayVertex, shadowColor));
    glBindVertexArray(0);

    // Until an atlas is first needed its texture is one clear texel, so the sampler is always complete.
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    // Rows are packed tightly. With the default alignment of 4, a one-byte-per-texel row of 1023
    // texels would be read as 1024 bytes and the image would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SetUpTexture(_glyphs.texture.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, clear);
    SetUpTexture(_sprites.texture.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);

    _program.Use();
    // Samplers keep their values with the program, so once is enough. Units 1 and 2 must match
    // those Render binds the atlases to; unit 0 is the mesh pass's shadow map.
    GlProgram::Set(_program.Uniform("uGlyphs"), 1);
    GlProgram::Set(_program.Uniform("uSprites"), 2);
}

// Sends the whole atlas again when its version changed, at whatever size it has now. While the
// atlas has no size the version is not noted, so the next call tries again.
void GlOverlayPass::UploadGlyphs() {
    const GlyphAtlas& atlas = GlyphAtlas::Instance();
    if (atlas.Version() == _glyphs.version || atlas.Width() <= 0 || atlas.Height() <= 0) {
        return;
    }
    _glyphs.version = atlas.Version();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, _glyphs.texture.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
}

void GlOverlayPass::UploadSprites() {
    SpriteAtlas& atlas = SpriteAtlas::Instance();
    if (atlas.Version() == _sprites.version || atlas.Width() <= 0 || atlas.Height() <= 0) {
        return;
    }
    // Noted before the pixels are taken, so they are not asked for again until the atlas has
    // another version.
    _sprites.version = atlas.Version();
    // The texture is the only copy kept: the pixels are taken from the atlas and let go after the upload.
    std::vector<std::uint8_t> pixels = atlas.TakePixels();
    // Premultiplied on the way up: filtering between an opaque texel and a clear one then blends colour with
    // nothing, instead of with the clear texel's (black) colour, which would fringe every edge dark.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha
            // 255 leaves a channel as it is, and alpha 0 makes it 0.
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * a + 127U) / 255U);
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, _sprites.texture.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.Width(), atlas.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
}

// Makes the index buffer cover at least this many quads. The pattern is the same for every frame,
// so only the count matters. The overlay's vertex array must be bound, or the index buffer would
// be recorded in another one.
void GlOverlayPass::EnsureIndices(std::size_t quads) {
    if (quads <= _indexedQuads) {
        return;
    }
    // At least doubled, so slow growth does not rebuild it each frame: 101 quads after 100 make
    // room for 200.
    _indexedQuads = std::max(quads, _indexedQuads * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(_indexedQuads * 6);
    for (std::uint32_t q = 0; q < _indexedQuads; ++q) {
        const std::uint32_t v = q * 4;
        // Two triangles share the edge from v + 1 to v + 2, so the corners come in zigzag order,
        // not round the rim. Quad 1 gives 4, 5, 6, 6, 5, 7.
        indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void GlOverlayPass::Render(const RenderList& list) {
    _batcher.Build(list.overlay);
    // With nothing to draw, no GL state is touched.
    if (_batcher.QuadCount() == 0) {
        return;
    }
    // An atlas is touched only when a quad of this frame uses it: the sprite atlas is built on first use.
    if (_batcher.UsesPage(TexturePage::Glyphs)) {
        UploadGlyphs();
    }
    if (_batcher.UsesPage(TexturePage::Sprites)) {
        UploadSprites();
    }

    // Bound ahead of EnsureIndices, which needs it.
    glBindVertexArray(_vertexArray.Id());
    EnsureIndices(_batcher.QuadCount());
    const auto vertices = _batcher.Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);

    glViewport(0, 0, list.width, list.height);
    // Quads cover each other purely in the order they are drawn.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source counts in full because its colour is already multiplied by its alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    GlProgram::Set(_viewSize, Vector2(static_cast<float>(list.width), static_cast<float>(list.height)));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glyphs.texture.Id());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, _sprites.texture.Id());
    // Back to unit 0, so the atlas uploads of a later frame do not bind over units 1 and 2.
    glActiveTexture(GL_TEXTURE0);

    for (const OverlayBatch& batch : _batcher.Batches()) {
        // A clip without width or height means no clipping, not an empty area.
        if (batch.clip.width > 0.0F && batch.clip.height > 0.0F) {
            // Whole pixels that the clip rectangle touches.
            const auto x0 = static_cast<GLint>(std::floor(batch.clip.x));
            const auto y0 = static_cast<GLint>(std::floor(batch.clip.y));
            const auto x1 = static_cast<GLint>(std::ceil(batch.clip.x + batch.clip.width));
            const auto y1 = static_cast<GLint>(std::ceil(batch.clip.y + batch.clip.height));
            glEnable(GL_SCISSOR_TEST);
            // For x = 10.4 and width 5.2 the edges are 10 and 16, so 6 pixels. glScissor counts y
            // from the lower edge, and clip.y is passed on as it is.
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // The offset is in bytes, at 6 indices of 4 bytes per quad: a batch from quad 10 starts at
        // 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstQuad) * 6 *
                                                     sizeof(std::uint32_t)));
    }
    // A scissor or a closed depth mask left behind would limit later clears too. Depth test and
    // culling stay off; the mesh pass sets its own.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

} // namespace Engine

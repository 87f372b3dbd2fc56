/*
 * Ties the lifetime of OpenGL names to C++ objects, so that passes can hold them as plain members.
 * One template does the owning and moving, and a small Kind type supplies the static Create and
 * Destroy calls for each sort of object. Name 0 marks an owner that was moved from and has nothing
 * to delete.
 */
#pragma once

#include "engine/render/gl/GlApi.h"

#include <utility>

namespace Engine {

// Owns one OpenGL object name: made on construction, deleted with the owner, moved but never copied.
// Only construct while a context is current.
template <class Kind>
class GlObject {
public:
    GlObject() : _id(Kind::Create()) {}
    // Deleting is a GL call too, so the context must still be current when the owner goes.
    ~GlObject() {
        if (_id != 0) {
            Kind::Destroy(_id);
        }
    }
    GlObject(GlObject&& other) noexcept : _id(std::exchange(other._id, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        // Without this check, moving an object onto itself would delete the name it keeps.
        if (this != &other) {
            if (_id != 0) {
                Kind::Destroy(_id);
            }
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    // Lends the name only: callers must not delete it or use it after the owner is gone.
    [[nodiscard]] GLuint Id() const { return _id; }

private:
    GLuint _id;
};

struct GlBufferKind {
    static GLuint Create() {
        GLuint id = 0;
        glGenBuffers(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteBuffers(1, &id); }
};

struct GlVertexArrayKind {
    static GLuint Create() {
        GLuint id = 0;
        glGenVertexArrays(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteVertexArrays(1, &id); }
};

struct GlTextureKind {
    static GLuint Create() {
        GLuint id = 0;
        glGenTextures(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteTextures(1, &id); }
};

struct GlFramebufferKind {
    static GLuint Create() {
        GLuint id = 0;
        glGenFramebuffers(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteFramebuffers(1, &id); }
};

using GlBuffer = GlObject<GlBufferKind>;
using GlVertexArray = GlObject<GlVertexArrayKind>;
using GlTexture = GlObject<GlTextureKind>;
using GlFramebuffer = GlObject<GlFramebufferKind>;

} // namespace Engine

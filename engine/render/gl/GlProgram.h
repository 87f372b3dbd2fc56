#pragma once

#include "engine/core/Math.h"
#include "engine/render/gl/GlApi.h"

#include <string_view>

namespace Engine {

// A linked vertex and fragment shader. Sources are written in the part of GLSL that desktop 3.30 and
// ES 3.00 share and carry no version line: the right one (and ES's precisions) is put in front here,
// for the context that is current. Throws std::runtime_error with the compiler's log when a stage fails.
class GlProgram {
public:
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_id); }
    [[nodiscard]] GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

    static void Set(GLint location, float value) { glUniform1f(location, value); }
    static void Set(GLint location, int value) { glUniform1i(location, value); }
    static void Set(GLint location, const Vector2& value) { glUniform2f(location, value.x, value.y); }
    static void Set(GLint location, const Vector3& value) {
        glUniform3f(location, value.x, value.y, value.z);
    }
    static void Set(GLint location, const Vector4& value) {
        glUniform4f(location, value.x, value.y, value.z, value.w);
    }
    static void Set(GLint location, const glm::mat3& value);
    static void Set(GLint location, const Matrix4x4& value);

private:
    GLuint _id = 0;
};

} // namespace Engine

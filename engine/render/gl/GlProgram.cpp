/*
 * Builds a program from two stage sources, or throws and leaves no GL object behind. The
 * constructor compiles the vertex stage, then the fragment stage, links them, and reads the
 * driver's log if linking fails. Set writes to the program in use, so Use has to come before it.
 */
#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

namespace {

// GLSL wants the version directive ahead of any other code, so this goes in as the first source
// string.
std::string_view VersionPrefix() {
    if (IsDesktopGl()) {
        return "#version 330 core\n";
    }
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
}

// Returns a shader the caller must delete. Explicit lengths are passed because a string_view need
// not end in a zero.
GLuint Compile(std::string_view programName, GLenum stage, std::string_view source) {
    const std::string_view prefix = VersionPrefix();
    const GLchar* parts[] = {prefix.data(), source.data()};
    const GLint lengths[] = {static_cast<GLint>(prefix.size()), static_cast<GLint>(source.size())};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed element, so log.data() is a valid empty string even when the driver
        // reports no log.
        std::vector<GLchar> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string(programName) +
                                 (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log.data());
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    // The vertex shader is a bare id with no owner, so a failing fragment stage must release it
    // here.
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    // The program keeps what it needs; the stages go now.
    glDetachShader(_id, vertex);
    glDetachShader(_id, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(_id, GL_INFO_LOG_LENGTH, &length);
        std::vector<GLchar> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(_id, length, nullptr, log.data());
        // A constructor that throws never reaches the destructor, so the program is deleted by
        // hand.
        glDeleteProgram(_id);
        throw std::runtime_error(std::string(name) + " program does not link: " + log.data());
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(_id);
}

// GL_FALSE means no transpose: glm already stores matrices column by column, as GL expects.
void GlProgram::Set(GLint location, const glm::mat3& value) {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::Set(GLint location, const Matrix4x4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace Engine

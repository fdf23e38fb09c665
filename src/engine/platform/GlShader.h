// One linked GLSL program. Sources are written once in the common subset of
// GLSL 3.30 core and GLSL ES 3.00; the version line is chosen for the context.
// Owned by the renderer; needs its GL context current.
#pragma once

#include "engine/platform/GlProgramCache.h"

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // False (and logged) when the sources do not compile or link. With a
    // cache, a program linked before is loaded instead, and a new one kept.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
               GlProgramCache* cache = nullptr);
    void Use() const { glUseProgram(_program); }
    [[nodiscard]] GLint Uniform(const char* name);
    [[nodiscard]] bool Valid() const noexcept { return _program != 0; }

private:
    bool Adopt(GLuint program);

    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

} // namespace engine

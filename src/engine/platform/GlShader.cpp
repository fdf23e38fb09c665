// Shader compilation with readable failure logs.
#include "engine/platform/GlShader.h"

#include "engine/core/Log.h"

#include <vector>

namespace engine {
namespace {

// Turns two GLSL bodies into one linked program, with a version line for desktop GL or GL ES put
// in front. Build() tries the program cache first and compiles and links on a miss; either way
// Adopt() takes the finished program and forgets the old one's uniform locations. A failed build
// returns before Adopt(), so a program held earlier stays in place.
std::string Header(bool vertex)
{
    if (epoxy_is_desktop_gl())
        return "#version 330 core\n";
    // GLSL ES has no default float precision in fragment shaders, so one is declared here.
    return vertex ? "#version 300 es\n" : "#version 300 es\nprecision mediump float;\n";
}

GLuint Compile(GLenum type, std::string_view name, const std::string& source)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zeroed byte keeps the text terminated even when the reported length is 0.
        std::vector<char> log(static_cast<size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Write(LogPriority::Error, "[GlShader] " + std::string(name) + (type == GL_VERTEX_SHADER ? " vertex: " : " fragment: ")
                                           + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlShader::~GlShader()
{
    if (_program)
        glDeleteProgram(_program);
}

bool GlShader::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody, GlProgramCache* cache)
{
    const std::string vertexSource = Header(true) + std::string(vertexBody);
    const std::string fragmentSource = Header(false) + std::string(fragmentBody);
    // A disabled cache becomes null, so the checks below need only test the pointer.
    if (cache && !cache->Enabled())
        cache = nullptr;
    const std::string key = cache ? cache->KeyFor(vertexSource, fragmentSource) : std::string();
    if (cache) {
        GLuint program = glCreateProgram();
        if (cache->Load(program, key))
            return Adopt(program);
        glDeleteProgram(program);
    }
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    GLuint vs = Compile(GL_VERTEX_SHADER, name, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, name, fragmentSource);
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Has to come before the link, since GL's retrievable hint takes effect at the next one.
    if (cache)
        GlProgramCache::MarkRetrievable(program);
    glLinkProgram(program);
    // An attached shader is only marked here; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Write(LogPriority::Error, "[GlShader] " + std::string(name) + " link: " + log);
        glDeleteProgram(program);
        return false;
    }
    if (cache)
        cache->Store(program, key);
    return Adopt(program);
}

bool GlShader::Adopt(GLuint program)
{
    if (_program)
        glDeleteProgram(_program);
    _program = program;
    _uniforms.clear();
    return true;
}

GLint GlShader::Uniform(const char* name)
{
    auto it = _uniforms.find(name);
    if (it != _uniforms.end())
        return it->second;
    GLint location = glGetUniformLocation(_program, name);
    // A missing name is stored too, as -1, which glUniform calls ignore, so it is not looked up
    // again.
    _uniforms.emplace(name, location);
    return location;
}

} // namespace engine

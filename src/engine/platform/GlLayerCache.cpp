// The kept static layer's textures and its restoring passes.
#include "engine/platform/GlLayerCache.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// A full-screen triangle at the depth the fragment shader gives.
constexpr const char* kLayerVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* kColorFragment = R"(
uniform sampler2D uColor;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uColor, ivec2(gl_FragCoord.xy), 0);
}
)";

// highp: a medium-precision float has too few bits for a depth.
constexpr const char* kDepthFragment = R"(
uniform highp sampler2D uDepth;
out vec4 fragColor;
void main() {
    gl_FragDepth = texelFetch(uDepth, ivec2(gl_FragCoord.xy), 0).r;
    fragColor = vec4(0.0);
}
)";

GLuint MakeTarget(GLint internalFormat, GLenum format, GLenum type, glm::ivec2 size)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.x, size.y, 0, format, type, nullptr);
    // Read by texelFetch only; depth textures must not filter on GLES.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

} // namespace

GlLayerCache::GlLayerCache(GlProgramCache& programs)
{
    _colorShader.Build("layer colour", kLayerVertex, kColorFragment, &programs);
    _depthShader.Build("layer depth", kLayerVertex, kDepthFragment, &programs);
    glGenVertexArrays(1, &_vao);
}

GlLayerCache::~GlLayerCache()
{
    Release();
    glDeleteVertexArrays(1, &_vao);
}

void GlLayerCache::Release()
{
    if (_framebuffer)
        glDeleteFramebuffers(1, &_framebuffer);
    if (_color)
        glDeleteTextures(1, &_color);
    if (_depth)
        glDeleteTextures(1, &_depth);
    _framebuffer = _color = _depth = 0;
    _size = {0, 0};
    key = {};
}

bool GlLayerCache::Ensure(glm::ivec2 size)
{
    if (_failed || !_colorShader.Valid() || !_depthShader.Valid() || size.x <= 0 || size.y <= 0)
        return false;
    if (size == _size && _framebuffer)
        return true;
    Release();
    _color = MakeTarget(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, size);
    _depth = MakeTarget(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, size);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Write(LogPriority::Warning, "[GlLayerCache] The driver cannot draw into a kept layer (framebuffer status "
                                             + std::to_string(status) + "); every frame draws the whole scene");
        Release();
        _failed = true;
        return false;
    }
    _size = size;
    return true;
}

void GlLayerCache::BeginDrawing()
{
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void GlLayerCache::EndDrawing()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlLayerCache::RestoreColor(const PixelRect& area, bool afterDraws)
{
    const PixelRect rect = area.Empty() ? PixelRect{0, 0, _size.x, _size.y} : area;
    glDisable(GL_SCISSOR_TEST);
    // A blit where the driver takes one (a software rasteriser copies far
    // more cheaply than it shades), else the pass. Asked once: asking for
    // errors waits for the driver. After draws into the window a software
    // rasteriser's copy waits for them to be finished: the pass goes on
    // alongside them instead.
    if (_colorBy != ColorBy::Pass && !afterDraws) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        const bool asking = _colorBy == ColorBy::Unknown;
        if (asking)
            if (GLenum earlier = glGetError(); earlier != GL_NO_ERROR) // not to be taken for the blit's
                Log::Write(LogPriority::Error, "[GlLayerCache] OpenGL error " + std::to_string(earlier));
        glBlitFramebuffer(rect.x0, rect.y0, rect.x1, rect.y1, rect.x0, rect.y0, rect.x1, rect.y1, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!asking)
            return true;
        if (glGetError() == GL_NO_ERROR) {
            _colorBy = ColorBy::Blit;
            return true;
        }
        _colorBy = ColorBy::Pass;
        Log::Write(LogPriority::Info, "[GlLayerCache] The window takes no blit from the kept layer; it is drawn back instead");
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
    DrawFullScreen(_colorShader, "uColor", _color);
    glDisable(GL_SCISSOR_TEST);
    return false;
}

void GlLayerCache::DrawFullScreen(GlShader& shader, const char* sampler, GLuint texture)
{
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    shader.Use();
    glUniform1i(shader.Uniform(sampler), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlLayerCache::RestoreDepth(const PixelRect& rect)
{
    if (rect.Empty())
        return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
    // The depth test must be on for depth to be written at all.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawFullScreen(_depthShader, "uDepth", _depth);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace engine

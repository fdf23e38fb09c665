// The kept static layer on the GPU: a colour and a depth texture the size of
// the drawable, drawn into through their own framebuffer, and what puts them
// back into the window's framebuffer each frame: the colour everywhere or
// where the back buffer differs from it (a blit, or a full-screen pass
// where the window takes none), the depth where
// the moving draws will go (a pass writing gl_FragDepth: a depth blit into
// the window's framebuffer needs matching formats that GLES and WebGL 2 do
// not promise, and Mesa's window depth matches none). Owned by the GL renderer.
#pragma once

#include "engine/platform/GlShader.h"
#include "engine/render/StaticLayer.h"

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

namespace engine {

class GlLayerCache {
public:
    explicit GlLayerCache(GlProgramCache& programs);
    ~GlLayerCache();
    GlLayerCache(const GlLayerCache&) = delete;
    GlLayerCache& operator=(const GlLayerCache&) = delete;

    // Textures of `size` (made again on a new size, which forgets the
    // layer); false when this driver cannot draw into them.
    bool Ensure(glm::ivec2 size);
    // Draws go to the layer from here until EndDrawing (back to the window's).
    void BeginDrawing();
    void EndDrawing();
    // The colour inside `rect` (the whole drawable when empty), then the
    // depth inside `depthRect`. `afterDraws`: the window has been drawn into
    // this frame. True when copied by a blit (which no pixel query sees).
    bool RestoreColor(const PixelRect& rect = {}, bool afterDraws = false);
    void RestoreDepth(const PixelRect& depthRect);
    void Release();

    // The key of what the layer holds; empty when it holds nothing usable.
    StaticLayerKey key;

private:
    // One triangle over the whole target, sampling `texture` as `sampler`.
    void DrawFullScreen(GlShader& shader, const char* sampler, GLuint texture);

    enum class ColorBy { Unknown, Blit, Pass };
    ColorBy _colorBy = ColorBy::Unknown;
    GlShader _colorShader, _depthShader;
    GLuint _framebuffer = 0, _color = 0, _depth = 0, _vao = 0;
    glm::ivec2 _size{0};
    bool _failed = false;
};

} // namespace engine

// Draws a UiDrawList: batches rectangles, images and glyphs into one vertex
// buffer, breaking a batch only when the texture or the clip changes or plain
// shapes (drawn by a variant that samples nothing) meet textured ones; rounded
// corners are cut in the fragment shader. Owned by the GL renderer.
#pragma once

#include "engine/platform/GlGlyphAtlas.h"
#include "engine/platform/GlResourceCache.h"
#include "engine/platform/GlShader.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticLayer.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

class GlUiPass {
public:
    GlUiPass(GlResourceCache& resources, GLuint whiteTexture, GlProgramCache& programs);
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    [[nodiscard]] bool Valid() const noexcept { return _shader.Valid() && _solidShader.Valid(); }
    // `within`, when given: only inside these rectangles, which must not
    // overlap (the rest of the window already shows this list).
    void Draw(const UiDrawList& list, const CanvasScale& canvas, glm::ivec2 drawableSize, FontLibrary& fonts,
              RenderStats& stats, const std::vector<PixelRect>* within = nullptr);
    // Rectangles of the drawable holding every pixel the last Draw touched.
    [[nodiscard]] const std::vector<PixelRect>& DrawnRects() const noexcept { return _drawn; }

private:
    struct Vertex {
        float x, y;       // canvas units
        float u, v;
        uint8_t color[4];
        float localX, localY;   // from the rect's centre
        float halfW, halfH, radius, mode;
    };
    enum Mode { Textured = 0, Glyph = 1, Solid = 2 };
    // The batch "texture" of plain shapes; no GL name is ever this.
    static constexpr GLuint kSolidBatch = ~GLuint(0);

    void AddQuad(const UiRect& rect, glm::vec4 uv, glm::vec4 color, float radius, Mode mode);
    void BindTexture(GLuint texture, RenderStats& stats);
    void Flush(RenderStats& stats);
    void DrawText(const UiDrawCommand& c, FontLibrary& fonts, float pixelsPerUnit, RenderStats& stats);
    void ApplyClip(RenderStats& stats);

    GlResourceCache& _resources;
    GLuint _white;
    GlShader _shader;
    GlShader _solidShader;
    GlShader* _activeShader = nullptr;
    GlGlyphAtlas _atlas;
    GLuint _vao = 0, _vbo = 0;
    std::vector<Vertex> _vertices;
    GLuint _boundTexture = 0;
    std::vector<UiRect> _clips;
    PixelRect _clipPixels;   // the innermost clip in pixels (unused when there is none)
    const std::vector<PixelRect>* _within = nullptr;
    PixelRect _commandRect;  // what the command being drawn has touched so far
    std::vector<PixelRect> _drawn;
    glm::ivec2 _drawable{0};
    float _pixelsPerUnit = 1.0f;
    glm::vec2 _canvasSize{0.0f};
};

} // namespace engine

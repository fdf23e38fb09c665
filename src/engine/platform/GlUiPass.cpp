// UI batching and text drawing.
#include "engine/platform/GlUiPass.h"

#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace engine {
namespace {

// Turns a UI draw list into GL triangles. Draw() sets the blend state and uniforms, then takes the
// commands in order: AddQuad() appends each rectangle, image or glyph to one batch in memory, and
// Flush() uploads and draws that batch when BindTexture() meets a different texture, a clip
// changes, the glyph atlas fills up or the list ends. Clips and the `within` rectangles both
// become scissor boxes in Flush(). Along the way the pixel bounds of each command are gathered
// into _drawn for DrawnRects().
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uCanvasSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = vec4(aPosition.x / uCanvasSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uCanvasSize.y * 2.0, 0.0, 1.0);
}
)";

// The corner is cut by the signed distance d to the rounded outline, negative inside. For half
// size 50 by 20 and radius 10, the side point (50, 0) gives q = (10, -10), d = 0 and half alpha;
// the corner point (50, 20) gives q = (10, 10), d = 14.14 - 10 = 4.14 and, at one pixel per unit,
// alpha 0. Scaling d by uPixelsPerUnit keeps the soft edge one pixel wide at any canvas scale.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape; // half width, half height, corner radius, mode
#ifndef SOLID
uniform sampler2D uTexture;
#endif
uniform float uPixelsPerUnit;
out vec4 fragColor;
// Without branches: a software rasteriser would run every side of them (and
// sample twice). One sample serves images (rgba) and glyphs (coverage in r);
// plain shapes have their own variant without a texture. The corner cut
// applies where a radius is set. Clear pixels are blended, not discarded:
// blending leaves them as they were.
void main() {
#ifdef SOLID
    vec4 c = vColor;
#else
    vec4 t = texture(uTexture, vUv);
    float glyph = vShape.w > 0.5 ? 1.0 : 0.0;
    vec4 c = vColor * mix(t, vec4(1.0, 1.0, 1.0, t.r), glyph);
#endif
    vec2 q = abs(vLocal) - vShape.xy + vec2(vShape.z);
    float d = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - vShape.z;
    c.a *= vShape.z > 0.0 ? clamp(0.5 - d * uPixelsPerUnit, 0.0, 1.0) : 1.0;
    fragColor = c;
}
)";

uint8_t ToByte(float v)
{
    // Clamping first makes out-of-range colours saturate instead of wrapping in the byte: 1.7
    // gives 255, and 0.5 gives 127.5, rounded to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

GlUiPass::GlUiPass(GlResourceCache& resources, GLuint whiteTexture, GlProgramCache& programs)
    : _resources(resources)
    , _white(whiteTexture)
{
    _shader.Build("ui", kVertex, kFragment, &programs);
    // Build() puts the version line ahead of this text, so the define still follows it. Both
    // variants share the vertex shader, which lets one VAO serve them.
    _solidShader.Build("ui solid", kVertex, std::string("#define SOLID\n") + kFragment, &programs);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    // Each glVertexAttribPointer call below captures the buffer bound at that moment, so this
    // binding must precede them.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, localX)));
    glEnableVertexAttribArray(4);
    // Reads halfW, halfH, radius and mode as one vec4, so these four must stay adjacent and in
    // this order in Vertex.
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, halfW)));
    glBindVertexArray(0);
}

GlUiPass::~GlUiPass()
{
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void GlUiPass::Draw(const UiDrawList& list, const CanvasScale& canvas, glm::ivec2 drawableSize, FontLibrary& fonts,
                    RenderStats& stats, const std::vector<PixelRect>* within)
{
    _within = within;
    if (!Valid() || list.Empty())
        return;
    _drawable = drawableSize;
    // Taken from the height: 1080 pixels over 720 canvas units gives 1.5. Clips and text use it
    // for both axes.
    _pixelsPerUnit = static_cast<float>(drawableSize.y) / canvas.canvasSize.y;
    _clips.clear();
    _drawn.clear();
    _vertices.clear();
    _boundTexture = kSolidBatch;
    _canvasSize = canvas.canvasSize;

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    for (GlShader* shader : {&_shader, &_solidShader}) {
        // glUniform writes to the program in use, so each variant is made current before its
        // values are set.
        shader->Use();
        glUniform2f(shader->Uniform("uCanvasSize"), canvas.canvasSize.x, canvas.canvasSize.y);
        glUniform1f(shader->Uniform("uPixelsPerUnit"), _pixelsPerUnit);
    }
    _shader.Use();
    glUniform1i(_shader.Uniform("uTexture"), 0);
    // Must name the program last put in use, because Flush() skips the switch when it matches.
    _activeShader = &_shader;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    // The VAO does not hold this binding, and glBufferData in Flush() needs it.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);

    for (const auto& c : list.Commands()) {
        ++stats.uiCommands;
        _commandRect = {};
        switch (c.type) {
        case UiCommandType::Rect:
            BindTexture(kSolidBatch, stats);
            AddQuad(c.rect, {0, 0, 1, 1}, c.color, c.cornerRadius, Solid);
            break;
        case UiCommandType::Image:
            // An image without a texture samples the white one and so shows its plain colour.
            BindTexture(c.texture ? _resources.TextureFor(c.texture) : _white, stats);
            AddQuad(c.rect, c.uvRect, c.color, c.cornerRadius, Textured);
            break;
        case UiCommandType::Text:
            DrawText(c, fonts, _pixelsPerUnit, stats);
            break;
        case UiCommandType::PushClip:
            // Quads already batched belong to the old clip, so they are drawn before the stack
            // changes.
            Flush(stats);
            // Each clip is stored already cut by its parent, so the top of the stack alone gives
            // the whole limit.
            _clips.push_back(_clips.empty() ? c.rect : _clips.back().Intersect(c.rect));
            ApplyClip(stats);
            break;
        case UiCommandType::PopClip:
            Flush(stats);
            // A pop without a matching push is ignored.
            if (!_clips.empty())
                _clips.pop_back();
            ApplyClip(stats);
            break;
        }
        AddScreenRect(_drawn, _commandRect);
    }
    // A few passes at most put back what the UI covered.
    LimitScreenRects(_drawn, 8);
    Flush(stats);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlUiPass::AddQuad(const UiRect& r, glm::vec4 uv, glm::vec4 color, float radius, Mode mode)
{
    if (r.width <= 0.0f || r.height <= 0.0f || color.a <= 0.0f)
        return;
    // Off the canvas (a panel slid away): nothing of it would show.
    if (r.Right() <= 0.0f || r.Bottom() <= 0.0f || r.x >= _canvasSize.x || r.y >= _canvasSize.y)
        return;
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // A radius above half the shorter side is cut back: a 100 by 40 rectangle allows at most 20.
    radius = std::clamp(radius, 0.0f, std::min(hw, hh));
    Vertex v[4];
    // Corners run top left, top right, bottom right, bottom left; uv holds a start and a size, not
    // two corners.
    const float xs[4] = {r.x, r.Right(), r.Right(), r.x};
    const float ys[4] = {r.y, r.y, r.Bottom(), r.Bottom()};
    const float us[4] = {uv.x, uv.x + uv.z, uv.x + uv.z, uv.x};
    const float vs[4] = {uv.y, uv.y, uv.y + uv.w, uv.y + uv.w};
    for (int i = 0; i < 4; ++i) {
        v[i] = {xs[i], ys[i], us[i], vs[i], {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)},
                xs[i] - (r.x + hw), ys[i] - (r.y + hh), hw, hh, radius, static_cast<float>(mode)};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2, written out in full because
    // the batch has no index buffer.
    _vertices.insert(_vertices.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});

    // Where it lands, in pixels counted from the bottom, with a pixel of margin
    // for the rasteriser's rounding.
    const float sx = static_cast<float>(_drawable.x) / _canvasSize.x, sy = static_cast<float>(_drawable.y) / _canvasSize.y;
    // On a 1920 by 1080 drawable with a 1280 by 720 canvas, a rectangle at (10, 20) sized 100 by
    // 30 becomes x 14 to 166 and y 1004 to 1051: the bottom edge at 50 units is row 75 from the
    // top, so 1080 - 75 - 1 = 1004.
    PixelRect p{static_cast<int>(std::floor(r.x * sx)) - 1, _drawable.y - static_cast<int>(std::ceil(r.Bottom() * sy)) - 1,
                static_cast<int>(std::ceil(r.Right() * sx)) + 1, _drawable.y - static_cast<int>(std::floor(r.y * sy)) + 1};
    const PixelRect bound = _clips.empty() ? PixelRect{0, 0, _drawable.x, _drawable.y} : _clipPixels;
    p = {std::max(p.x0, bound.x0), std::max(p.y0, bound.y0), std::min(p.x1, bound.x1), std::min(p.y1, bound.y1)};
    if (p.Empty())
        return;
    _commandRect = _commandRect.Empty() ? p
                                        : PixelRect{std::min(_commandRect.x0, p.x0), std::min(_commandRect.y0, p.y0),
                                                    std::max(_commandRect.x1, p.x1), std::max(_commandRect.y1, p.y1)};
}

void GlUiPass::BindTexture(GLuint texture, RenderStats& stats)
{
    if (texture == _boundTexture)
        return;
    // Comes before the assignment, as Flush() reads _boundTexture to draw the quads already
    // waiting.
    Flush(stats);
    _boundTexture = texture;
}

void GlUiPass::Flush(RenderStats& stats)
{
    if (_vertices.empty())
        return;
    GlShader* shader = _boundTexture == kSolidBatch ? &_solidShader : &_shader;
    if (shader != _activeShader) {
        shader->Use();
        _activeShader = shader;
    }
    // Bound only now: uploads between the batch's commands rebind textures.
    if (_boundTexture != kSolidBatch)
        glBindTexture(GL_TEXTURE_2D, _boundTexture ? _boundTexture : _white);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                 GL_STREAM_DRAW);
    const PixelRect all{0, 0, _drawable.x, _drawable.y};
    const PixelRect clip = _clips.empty() ? all : _clipPixels;
    const auto draw = [&](const PixelRect& r) {
        const PixelRect s{std::max(r.x0, clip.x0), std::max(r.y0, clip.y0), std::min(r.x1, clip.x1), std::min(r.y1, clip.y1)};
        if (s.Empty())
            return;
        // GL's scissor counts rows from the bottom, as PixelRect does.
        glEnable(GL_SCISSOR_TEST);
        glScissor(s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0);
        // The whole batch is drawn again for each rectangle and the scissor picks the part. Where
        // two rectangles overlapped, translucent quads would be blended twice.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
        ++stats.drawCalls;
    };
    // Null means the whole drawable, while an empty list draws nothing.
    if (_within) {
        for (const PixelRect& r : *_within)
            draw(r);
    } else {
        draw(all);
    }
    _vertices.clear();
}

void GlUiPass::ApplyClip(RenderStats&)
{
    // Kept for the draws (Flush), which scissor to it.
    if (_clips.empty())
        return;
    const UiRect& c = _clips.back();
    // Edges round outwards, so a partly covered pixel stays inside the clip. At 1.5 pixels per
    // unit on 1080 rows, a clip from y 10 to 30 covers rows 15 to 45 from the top, stored as 1035
    // to 1065 from the bottom.
    const int x = static_cast<int>(std::floor(c.x * _pixelsPerUnit));
    const int y = static_cast<int>(std::floor(c.y * _pixelsPerUnit));
    const int right = static_cast<int>(std::ceil(c.Right() * _pixelsPerUnit));
    const int bottom = static_cast<int>(std::ceil(c.Bottom() * _pixelsPerUnit));
    _clipPixels = {std::max(x, 0), std::max(_drawable.y - bottom, 0), std::min(right, _drawable.x),
                   std::min(_drawable.y - y, _drawable.y)};
}

void GlUiPass::DrawText(const UiDrawCommand& c, FontLibrary& fonts, float ppu, RenderStats& stats)
{
    // Glyphs are laid out at their final pixel size, so 16 units at 1.5 become 24 pixels; tiny
    // text stops at 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(c.textStyle.fontSize * ppu)));
    const glm::vec2 box(c.rect.width * ppu, c.rect.height * ppu);
    TextLayoutResult layout = LayoutText(fonts, c.spans, c.textStyle, box, pixelSize);
    if (layout.glyphs.empty() || !fonts.HasRealFont())
        return;
    const glm::vec2 origin(std::round(c.rect.x * ppu), std::round(c.rect.y * ppu));
    // Not repeated after the Reset() below, so the loop counts on the atlas keeping its texture
    // name.
    BindTexture(_atlas.TextureId(), stats);
    for (const auto& g : layout.glyphs) {
        const GlGlyphAtlas::Entry* e = nullptr;
        if (_atlas.Find(fonts, g.codepoint, pixelSize, c.textStyle.style, e) == GlGlyphAtlas::Result::Full) {
            // Draw what refers to the old sheet, then start a fresh one.
            Flush(stats);
            _atlas.Reset();
            // Full again on a fresh sheet means the glyph cannot be placed, so it alone is
            // skipped.
            if (_atlas.Find(fonts, g.codepoint, pixelSize, c.textStyle.style, e) == GlGlyphAtlas::Result::Full)
                continue;
        }
        if (e->width == 0)
            continue;
        // `top` counts upwards from the pen while y runs downwards, hence the minus: pen y 20 with
        // top 14 starts 6 pixels below the origin.
        const glm::vec2 topLeft = origin + g.pen + glm::vec2(static_cast<float>(e->left), static_cast<float>(-e->top));
        // Back to canvas units, which AddQuad() and the vertex shader expect.
        UiRect quad{topLeft.x / ppu, topLeft.y / ppu, static_cast<float>(e->width) / ppu,
                    static_cast<float>(e->height) / ppu};
        AddQuad(quad, {e->uv0.x, e->uv0.y, e->uv1.x - e->uv0.x, e->uv1.y - e->uv0.y}, g.color, 0.0f, Glyph);
        ++stats.glyphs;
    }
}

} // namespace engine

// The 3D pass and the frame around it.
#include "engine/platform/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/GlxBackBuffer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// The mesh shader comes in variants (see MeshVariant): a software rasteriser
// runs both sides of every per-pixel branch, so each draw gets only the work
// its material needs. Lighting is per vertex: the surfaces are flat or
// finely tessellated and the light has no highlight.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
uniform vec4 uColor;
uniform vec3 uLightDir;   // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEmission;
out vec4 vColor;
#ifdef TWO_SIDED
out vec3 vBackColor;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
#ifdef TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vec3 emission = vec3(0.0); // added after the texture, in the fragment
#else
    vec3 emission = uEmission;
#endif
#ifdef LIT
    float d = dot(normalize(uNormalMatrix * aNormal), uLightDir);
    vColor = vec4(uColor.rgb * (uAmbient + uLightColor * max(d, 0.0)) + emission, uColor.a);
#ifdef TWO_SIDED
    vBackColor = uColor.rgb * (uAmbient + uLightColor * max(-d, 0.0)) + emission;
#endif
#else
    vColor = vec4(uColor.rgb + emission, uColor.a);
#endif
    gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* kMeshFragment = R"(
in vec4 vColor;
#ifdef TWO_SIDED
in vec3 vBackColor;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec3 uEmission;
#endif
#ifdef CUTOUT
uniform float uAlphaCutoff;
#endif
out vec4 fragColor;
void main() {
    vec4 c = vColor;
#ifdef TWO_SIDED
    c.rgb = gl_FrontFacing ? c.rgb : vBackColor;
#endif
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    c = vec4(t.rgb * c.rgb + uEmission, t.a * c.a);
#endif
#ifdef CUTOUT
    if (c.a < uAlphaCutoff)
        discard;
#endif
    fragColor = c;
}
)";

constexpr const char* kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kDynamicFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    // No discard of the clear pixels: blending leaves them as they were, and
    // a shader that may discard loses the early depth test.
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// A full-screen triangle; the view ray's height picks the sky colour.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The view ray at each corner; it interpolates linearly across the screen.
    vec4 a = uInverseViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(p, 1.0, 1.0);
    vDirection = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec4 uTop;
uniform vec4 uHorizon;
out vec4 fragColor;
void main() {
    float t = smoothstep(0.0, 0.55, normalize(vDirection).y);
    fragColor = vec4(mix(uHorizon.rgb, uTop.rgb, t), 1.0);
}
)";

GLuint MakeTexture(int w, int h, const std::vector<uint8_t>& rgba)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// White with a soft round alpha falloff: the blob shadow.
std::vector<uint8_t> BlobPixels(int size)
{
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            px[(y * size + x) * 4 + 3] = static_cast<uint8_t>(std::lround(std::pow(a, 0.7f) * 255.0f));
        }
    return px;
}

// glDepthRange takes doubles on desktop GL, floats (only) on GLES.
void DepthRange(float nearValue, float farValue)
{
    if (epoxy_is_desktop_gl())
        glDepthRange(nearValue, farValue);
    else
        glDepthRangef(nearValue, farValue);
}

void ClearDepthToFar()
{
    if (epoxy_is_desktop_gl())
        glClearDepth(1.0);
    else
        glClearDepthf(1.0f);
}

} // namespace

GlRenderer::GlRenderer(std::unique_ptr<FontLibrary> fonts, const std::string& programCacheFolder,
                       const Window* window)
    : _fonts(fonts ? std::move(fonts) : std::make_unique<ApproxFontLibrary>())
    , _programs(programCacheFolder)
    , _window(window)
{
    _dynamicShader.Build("dynamic", kDynamicVertex, kDynamicFragment, &_programs);
    _skyShader.Build("sky", kSkyVertex, kSkyFragment, &_programs);
    _white = MakeTexture(1, 1, {255, 255, 255, 255});
    _blob = MakeTexture(64, 64, BlobPixels(64));

    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_dynamicVao);
    glGenBuffers(1, &_dynamicVbo);
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
    const GLsizei stride = sizeof(DynamicVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
    glBindVertexArray(0);

    _ui = std::make_unique<GlUiPass>(_resources, _white, _programs);
    _layer = std::make_unique<GlLayerCache>(_programs);
    // For comparing frames and times with and without the kept layer.
    if (const char* keep = std::getenv("VANTARO_STATIC_LAYER"); keep && std::string(keep) == "0")
        _keepStaticLayer = false;
    _softwareRasteriser = IsSoftwareRasteriser(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (!_dynamicShader.Valid() || !_skyShader.Valid() || !_ui->Valid())
        Log::Write(LogPriority::Error, "[GlRenderer] A shader failed to build; parts of the picture will be missing");
}

GlRenderer::~GlRenderer()
{
    _ui.reset();
    _layer.reset();
    glDeleteTextures(1, &_white);
    glDeleteTextures(1, &_blob);
    glDeleteBuffers(1, &_dynamicVbo);
    glDeleteVertexArrays(1, &_dynamicVao);
    glDeleteVertexArrays(1, &_emptyVao);
    if (_pixelQuery)
        glDeleteQueries(1, &_pixelQuery);
}

// GLES 3 (and so WebGL 2) only tells whether any sample passed: no counts there.
bool GlRenderer::CountPixelsNextFrame()
{
#ifdef GL_SAMPLES_PASSED
    if (!epoxy_is_desktop_gl())
        return false;
    if (!_pixelQuery)
        glGenQueries(1, &_pixelQuery);
    _countNext = true;
    return true;
#else
    return false;
#endif
}

void GlRenderer::KeepStaticLayer(bool keep)
{
    _keepStaticLayer = keep;
    if (!keep) {
        _layer->Release(); // its memory back; a later layer starts afresh
        _lastView = {};
    }
}

void GlRenderer::BeginCount()
{
#ifdef GL_SAMPLES_PASSED
    if (_counting)
        glBeginQuery(GL_SAMPLES_PASSED, _pixelQuery);
#endif
}

void GlRenderer::EndCount(int64_t& pass)
{
#ifdef GL_SAMPLES_PASSED
    if (!_counting)
        return;
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 samples = 0;
    glGetQueryObjectui64v(_pixelQuery, GL_QUERY_RESULT, &samples);
    pass = std::max<int64_t>(pass, 0) + static_cast<int64_t>(samples);
#else
    (void)pass;
#endif
}

void GlRenderer::BeginFrame(glm::ivec2 drawableSize)
{
    _drawable = drawableSize;
    _inBackBuffer = _window ? _drawnFrames.Held(_window->Presents(), _window->BackBufferAge()) : nullptr;
    _frameDrawn = {};
    _frameDrawn.presentsBefore = _window ? _window->Presents() : -1;
    _frameDrawn.size = drawableSize;
    _scenesThisFrame = _uisThisFrame = 0;
    _sceneRestored.clear();
    _uiInBackBuffer = nullptr;
    _current = {};
    _counting = _countNext;
    _countNext = false;
    if (_counting)
        _current.pixelsSky = _current.pixelsOpaque = _current.pixelsTransparent = _current.pixelsUi =
            _current.pixelsLayer = 0;
    _colorCovered = false;
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glDisable(GL_SCISSOR_TEST);
    // A new (or resized) drawable holds undefined depth: clear it once.
    if (!_softwareRasteriser || drawableSize != _clearedSize) {
        _clearedSize = drawableSize;
        glDepthMask(GL_TRUE);
        DepthRange(0.0f, 1.0f);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        ClearDepthToFar();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _depthFresh = true;
        _colorCovered = true;
    }
}

void GlRenderer::BeginDepth()
{
    // The near half [0, 0.5] tests LEQUAL; the far half runs backwards from 1
    // to 0.5 and tests GEQUAL. Whatever the last scene left lies wholly in
    // the other half, behind anything this scene draws: no clear is needed.
    if (!_softwareRasteriser) {
        UseWholeDepthRange();
        return;
    }
    if (_depthStale) {
        _depthStale = false;
        glDepthMask(GL_TRUE);
        ClearDepthToFar();
        glClear(GL_DEPTH_BUFFER_BIT);
        _depthFresh = true;
    }
    const bool farHalf = _depthFresh ? false : !_depthFarHalf;
    _depthFresh = false;
    _depthFarHalf = farHalf;
    if (farHalf) {
        DepthRange(1.0f, 0.5f);
        _depthFunc = GL_GEQUAL;
        _shadowOffsetSign = -1.0f;
    } else {
        DepthRange(0.0f, 0.5f);
        _depthFunc = GL_LEQUAL;
        _shadowOffsetSign = 1.0f;
    }
}

void GlRenderer::ClearColorIfUncovered()
{
    if (_colorCovered)
        return;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    _colorCovered = true;
}

void GlRenderer::DrawScene(const RenderQueue& queue)
{
    const DrawPlan plan = PlanDraws(queue);
    _current.culled += plan.culled;
    // Only a frame of one scene over the layer is known pixel by pixel; a
    // second scene covers the first and whatever the back buffer held.
    _frameDrawn.overLayer = false;
    if (_scenesThisFrame > 0)
        _inBackBuffer = _uiInBackBuffer = nullptr;
    const bool overLayer = DrawOverStaticLayer(queue, plan);
    _frameDrawn.overLayer = overLayer && ++_scenesThisFrame == 1;
    if (overLayer)
        return;
    ++_scenesThisFrame;
    // The sky paints every pixel the meshes leave; without it, clear.
    if (!_skyShader.Valid())
        ClearColorIfUncovered();
    BeginDepth();
    DrawPasses(queue, plan, true);
    _colorCovered = true;
}

void GlRenderer::UseWholeDepthRange()
{
    DepthRange(0.0f, 1.0f);
    _depthFunc = GL_LEQUAL;
    _shadowOffsetSign = 1.0f;
}

bool GlRenderer::DrawOverStaticLayer(const RenderQueue& queue, const DrawPlan& plan)
{
    if (!_keepStaticLayer || !_skyShader.Valid())
        return false;
    const LayerSplit split = SplitStaticLayer(queue, plan);
    if (!split.HasStill() || !_layer->Ensure(_drawable))
        return false;
    StaticLayerKey key(queue, split.still, _drawable);
    const bool redraw = _layer->key.Empty() || !(key == _layer->key);
    // While the camera moves (a replay, a cut between views) the layer would
    // be drawn again each frame and then copied: dearer than drawing the
    // frame whole. It is drawn on the first frame the view holds still.
    StaticLayerKey view(queue, DrawPlan{}, _drawable);
    const bool viewMoved = !(view == _lastView);
    _lastView = std::move(view);
    if (redraw && viewMoved)
        return false;
    if (redraw) {
        // The sky covers every pixel of the layer: only its depth is cleared.
        _layer->BeginDrawing();
        glViewport(0, 0, _drawable.x, _drawable.y);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        ClearDepthToFar();
        glClear(GL_DEPTH_BUFFER_BIT);
        UseWholeDepthRange();
        DrawPasses(queue, split.still, true);
        _layer->EndDrawing();
        _layer->key = std::move(key);
    }
    _current.staticLayer = redraw ? 1 : 2;
    if (redraw)
        ++_layerRedraws;

    // The layer's colour everywhere, its depth where the moving draws go,
    // and those draws over it, kept inside the rectangle round them.
    std::vector<MovingDraw> draws = MovingScreenDraws(queue, split.moving, _drawable);
    std::vector<PixelRect> rects;
    for (const MovingDraw& d : draws)
        for (const PixelRect& r : d.rects)
            AddScreenRect(rects, r);
    std::vector<PixelRect> colorRects = {PixelRect{0, 0, _drawable.x, _drawable.y}};
    std::vector<PixelRect> depthRects = rects;
    // Where the back buffer holds an earlier frame over this same layer, the
    // layer goes back only where a moving draw of that frame or this one has
    // no equal in the other, and the moving draws are drawn only there.
    const DrawnFrame* held = _inBackBuffer;
    // A UI that changed in that frame will likely change again, and putting the
    // layer back under it piece by piece costs more than the whole copy.
    const bool overHeld = !redraw && held && held->overLayer && held->layerRedraws == _layerRedraws
        && held->size == _drawable && !held->uiChanged;
    if (overHeld) {
        colorRects = ChangedScreenRects(held->movingDraws, draws);
        // Where the old UI lies over a draw that did not change, the layer may
        // have to go back under that UI (when it changes): the draw is put
        // back and drawn again there now.
        for (const MovingDraw& d : draws)
            for (const PixelRect& r : d.rects)
                for (const PixelRect& u : held->ui)
                    if (Overlap(r, u))
                        AddScreenRect(colorRects, {std::max(r.x0, u.x0), std::max(r.y0, u.y0), std::min(r.x1, u.x1),
                                                   std::min(r.y1, u.y1)});
        LimitScreenRects(colorRects, 8);
        depthRects = colorRects;
        _sceneRestored = colorRects;
        if (!held->ui.empty())
            _uiInBackBuffer = held;
    }
    BeginCount();
    int64_t blitted = 0;
    for (const PixelRect& r : colorRects)
        if (_layer->RestoreColor(r))
            blitted += PixelArea(r);
    for (const PixelRect& r : depthRects)
        _layer->RestoreDepth(r);
    EndCount(_current.pixelsLayer);
    if (_counting)
        _current.pixelsLayer += blitted;
    _current.drawCalls += static_cast<int>(colorRects.size() + depthRects.size());
    _current.layerPixelsRestored = 0;
    for (const PixelRect& r : colorRects)
        _current.layerPixelsRestored += PixelArea(r);
    _frameDrawn.layerRedraws = _layerRedraws;

    UseWholeDepthRange();
    glEnable(GL_SCISSOR_TEST);
    if (overHeld) {
        // Each put-back rectangle once (none overlaps another, so nothing
        // blended is drawn twice), with the draws that reach into it.
        for (const PixelRect& r : DisjointScreenRects(colorRects)) {
            DrawPlan inside;
            for (const MovingDraw& d : draws) {
                if (!std::any_of(d.rects.begin(), d.rects.end(), [&](const PixelRect& dr) { return Overlap(dr, r); }))
                    continue;
                (d.list == MovingDraw::List::Opaque    ? inside.opaque
                 : d.list == MovingDraw::List::Shadows ? inside.shadows
                                                       : inside.transparent)
                    .push_back(d.entry);
            }
            if (inside.opaque.empty() && inside.shadows.empty() && inside.transparent.empty())
                continue;
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            DrawPasses(queue, inside, false);
        }
    } else {
        PixelRect rect;
        for (const PixelRect& r : rects)
            rect = rect.Empty() ? r
                                : PixelRect{std::min(rect.x0, r.x0), std::min(rect.y0, r.y0), std::max(rect.x1, r.x1),
                                            std::max(rect.y1, r.y1)};
        if (!rect.Empty()) {
            glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
            DrawPasses(queue, split.moving, false);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    _frameDrawn.movingDraws = std::move(draws);
    glDepthMask(GL_TRUE);
    // The window's depth now holds this frame's whole range in places: a
    // scene drawn without the layer starts from a cleared depth.
    _depthStale = true;
    _colorCovered = true;
    return true;
}

void GlRenderer::DrawPasses(const RenderQueue& queue, const DrawPlan& plan, bool withSky)
{
    const glm::mat4 viewProj = queue.camera.ViewProjection();
    // Opaque and cutout meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(_depthFunc);
    glDepthMask(GL_TRUE);
    SetBlend(BlendMode::Opaque);
    BeginMeshes(queue);
    BeginCount();
    for (const auto& e : plan.opaque)
        DrawMesh(queue.meshes[e.index]);
    EndCount(_current.pixelsOpaque);
    // The sky goes in after the opaque meshes, at the far plane, so only the
    // pixels nothing covers pay for it.
    if (withSky) {
        BeginCount();
        DrawSky(queue);
        EndCount(_current.pixelsSky);
    }

    // Shadows, then everything transparent, without writing depth.
    _dynamic.clear();
    std::vector<Segment> segments;
    for (const auto& e : plan.shadows)
        AppendBlobShadow(_dynamic, queue.shadows[e.index]);
    if (!_dynamic.empty())
        segments.push_back({false, true, 0, 0, _dynamic.size(), nullptr, nullptr, BlendMode::Transparent});
    const size_t shadowSegments = segments.size();
    for (const auto& e : plan.transparent) {
        if (e.kind == DrawKind::Mesh) {
            segments.push_back({true, false, e.index, 0, 0, nullptr, nullptr, queue.meshes[e.index].material.blend});
            continue;
        }
        const size_t first = _dynamic.size();
        std::shared_ptr<const Texture> texture;
        BlendMode blend;
        if (e.kind == DrawKind::Sprite) {
            const auto& s = queue.sprites[e.index];
            AppendSprite(_dynamic, s, queue.camera);
            texture = s.texture;
            blend = s.blend;
            ++_current.sprites;
        } else {
            const auto& l = queue.polylines[e.index];
            AppendPolyline(_dynamic, l, queue.camera);
            texture = l.texture;
            blend = l.blend;
            ++_current.polylines;
        }
        const size_t count = _dynamic.size() - first;
        Segment* last = segments.size() > shadowSegments ? &segments.back() : nullptr;
        if (last && !last->isMesh && last->texture == texture.get() && last->blend == blend)
            last->count += count;
        else
            segments.push_back({false, false, 0, first, count, texture.get(), texture, blend});
    }
    _current.shadows += static_cast<int>(plan.shadows.size());

    if (!segments.empty()) {
        BeginCount();
        glDepthMask(GL_FALSE);
        glBindBuffer(GL_ARRAY_BUFFER, _dynamicVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_dynamic.size() * sizeof(DynamicVertex)),
                     _dynamic.empty() ? nullptr : _dynamic.data(), GL_STREAM_DRAW);
        // Shadows lie on the ground: pull them forward so they never fight it.
        if (shadowSegments) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f * _shadowOffsetSign, -4.0f * _shadowOffsetSign);
            DrawDynamic({segments.front()}, viewProj);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        std::vector<Segment> rest(segments.begin() + static_cast<long>(shadowSegments), segments.end());
        for (size_t i = 0; i < rest.size();) {
            if (rest[i].isMesh) {
                SetBlend(rest[i].blend);
                BeginMeshes(queue);
                DrawMesh(queue.meshes[rest[i].meshIndex]);
                ++i;
                continue;
            }
            size_t j = i;
            while (j < rest.size() && !rest[j].isMesh)
                ++j;
            DrawDynamic(std::vector<Segment>(rest.begin() + static_cast<long>(i), rest.begin() + static_cast<long>(j)),
                        viewProj);
            i = j;
        }
        glDepthMask(GL_TRUE);
        EndCount(_current.pixelsTransparent);
    }
    SetBlend(BlendMode::Opaque);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::DrawSky(const RenderQueue& queue)
{
    if (!_skyShader.Valid())
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(_depthFunc);
    // The sky writes the far plane's depth where nothing else did, so every
    // pixel holds this scene's depth: the next scene, in the other half of
    // the range, then finds nothing older in front of it (a pixel left with
    // the depth of two scenes back would hide what is behind it now).
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    SetBlend(BlendMode::Opaque);
    _skyShader.Use();
    glm::mat4 inverse = glm::inverse(queue.camera.ViewProjection());
    glUniformMatrix4fv(_skyShader.Uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform4fv(_skyShader.Uniform("uTop"), 1, glm::value_ptr(queue.sky.top));
    glUniform4fv(_skyShader.Uniform("uHorizon"), 1, glm::value_ptr(queue.sky.horizon));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_current.drawCalls;
    glDepthMask(GL_TRUE);
}

void GlRenderer::BeginMeshes(const RenderQueue& queue)
{
    // Each variant takes the frame's camera and light when it is first used.
    ++_meshFrame;
    _meshViewProj = queue.camera.ViewProjection();
    _meshToLight = -glm::normalize(queue.light.direction);
    _meshLightColor = queue.light.color * queue.light.intensity;
    _meshAmbient = queue.ambient;
    _activeVariant = -1;
    glActiveTexture(GL_TEXTURE0);
}

int GlRenderer::MeshVariantOf(const Material& m)
{
    int variant = 0;
    if (m.texture)
        variant |= kMeshTextured;
    if (m.lit)
        variant |= kMeshLit;
    if (m.blend == BlendMode::Cutout)
        variant |= kMeshCutout;
    if (m.lit && m.doubleSided)
        variant |= kMeshTwoSided;
    return variant;
}

GlRenderer::MeshProgram* GlRenderer::UseMeshProgram(int variant)
{
    MeshProgram& p = _meshPrograms[static_cast<size_t>(variant)];
    if (!p.built) {
        p.built = true;
        std::string defines;
        if (variant & kMeshTextured)
            defines += "#define TEXTURED\n";
        if (variant & kMeshLit)
            defines += "#define LIT\n";
        if (variant & kMeshCutout)
            defines += "#define CUTOUT\n";
        if (variant & kMeshTwoSided)
            defines += "#define TWO_SIDED\n";
        if (p.shader.Build("mesh", defines + kMeshVertex, defines + kMeshFragment, &_programs)) {
            GlShader& sh = p.shader;
            p.u = {sh.Uniform("uViewProj"), sh.Uniform("uModel"),     sh.Uniform("uNormalMatrix"), sh.Uniform("uUvTransform"),
                   sh.Uniform("uTexture"),  sh.Uniform("uColor"),     sh.Uniform("uLightDir"),     sh.Uniform("uLightColor"),
                   sh.Uniform("uAmbient"),  sh.Uniform("uAlphaCutoff"), sh.Uniform("uEmission")};
        } else if (!_reportedMeshShader) {
            _reportedMeshShader = true;
            Log::Write(LogPriority::Error, "[GlRenderer] A mesh shader failed to build; some meshes will be missing");
        }
    }
    if (!p.shader.Valid())
        return nullptr;
    if (_activeVariant != variant) {
        p.shader.Use();
        _activeVariant = variant;
    }
    if (p.frame != _meshFrame) {
        p.frame = _meshFrame;
        const MeshUniforms& u = p.u;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(_meshViewProj));
        glUniform3fv(u.lightDir, 1, glm::value_ptr(_meshToLight));
        glUniform3fv(u.lightColor, 1, glm::value_ptr(_meshLightColor));
        glUniform3fv(u.ambient, 1, glm::value_ptr(_meshAmbient));
        glUniform1i(u.texture, 0);
    }
    return &p;
}

void GlRenderer::DrawMesh(const MeshItem& item)
{
    const Material& m = item.material;
    MeshProgram* program = UseMeshProgram(MeshVariantOf(m));
    if (!program)
        return;
    const MeshUniforms& u = program->u;
    const GpuMesh& gpu = _resources.MeshFor(item.mesh);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    if (m.lit) {
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
    glUniform4f(u.uvTransform, m.uvScale.x, m.uvScale.y, m.uvOffset.x, m.uvOffset.y);
    glUniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1f(u.alphaCutoff, m.alphaCutoff);
    glUniform3fv(u.emission, 1, glm::value_ptr(m.emission));
    if (m.texture)
        glBindTexture(GL_TEXTURE_2D, _resources.TextureFor(m.texture));
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Meshes face outwards by a right-handed cross product; the
        // left-handed view mirrors them, so front faces wind clockwise.
        glFrontFace(GL_CW);
    }
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++_current.drawCalls;
    ++_current.meshes;
}

void GlRenderer::DrawDynamic(const std::vector<Segment>& segments, const glm::mat4& viewProj)
{
    if (segments.empty())
        return;
    _dynamicShader.Use();
    glUniformMatrix4fv(_dynamicShader.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(_dynamicShader.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_dynamicVao);
    for (const auto& s : segments) {
        SetBlend(s.blend);
        glBindTexture(GL_TEXTURE_2D, s.shadow ? _blob : TextureOrWhite(s.textureRef));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(s.first), static_cast<GLsizei>(s.count));
        ++_current.drawCalls;
    }
    glBindVertexArray(0);
}

void GlRenderer::SetBlend(BlendMode blend)
{
    switch (blend) {
    case BlendMode::Opaque:
    case BlendMode::Cutout:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Transparent:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

GLuint GlRenderer::TextureOrWhite(const std::shared_ptr<const Texture>& texture)
{
    return texture ? _resources.TextureFor(texture) : _white;
}

void GlRenderer::DrawUi(const UiDrawList& list, const CanvasScale& canvas)
{
    ClearColorIfUncovered();
    UiDrawKey key(list, canvas, _drawable);
    const bool first = ++_uisThisFrame == 1;
    // The same UI as the frame in the back buffer, however this frame is
    // drawn (a UI that changes every frame keeps the frames whole).
    const bool sameAsHeld = _inBackBuffer && first && !_inBackBuffer->uiKey.Empty() && key == _inBackBuffer->uiKey;
    // Over that frame (then _uiInBackBuffer), the same UI still shows
    // wherever the layer did not go back: it is drawn only there.
    std::vector<PixelRect> within;
    const bool same = _uiInBackBuffer && sameAsHeld;
    if (same) {
        for (const PixelRect& r : DisjointScreenRects(_sceneRestored))
            if (std::any_of(_uiInBackBuffer->ui.begin(), _uiInBackBuffer->ui.end(),
                            [&](const PixelRect& u) { return Overlap(r, u); }))
                within.push_back(r);
        for (const PixelRect& r : _uiInBackBuffer->ui)
            AddScreenRect(_frameDrawn.ui, r);
        _uiInBackBuffer = nullptr;
    } else if (_uiInBackBuffer) {
        RestoreUnderOldUi();
    }
    if (!same || !within.empty()) {
        BeginCount();
        _ui->Draw(list, canvas, _drawable, *_fonts, _current, same ? &within : nullptr);
        EndCount(_current.pixelsUi);
        if (!same)
            for (const PixelRect& r : _ui->DrawnRects())
                AddScreenRect(_frameDrawn.ui, r);
    }
    _frameDrawn.uiChanged = !sameAsHeld;
    // A frame of two lists is not known as one.
    _frameDrawn.uiKey = first ? std::move(key) : UiDrawKey{};
}

void GlRenderer::RestoreUnderOldUi()
{
    if (!_uiInBackBuffer)
        return;
    const std::vector<PixelRect> pieces = SubtractScreenRects(_uiInBackBuffer->ui, _sceneRestored);
    _uiInBackBuffer = nullptr;
    BeginCount();
    for (const PixelRect& r : pieces)
        _layer->RestoreColor(r, true);
    EndCount(_current.pixelsLayer);
    for (const PixelRect& r : pieces)
        _current.layerPixelsRestored += PixelArea(r);
    _current.drawCalls += static_cast<int>(pieces.size());
}

void GlRenderer::EndFrame()
{
    ClearColorIfUncovered();
    // The back buffer's frame had UI and this one drew none: the layer goes back under it.
    RestoreUnderOldUi();
    // Hands the frame to the driver now: a software rasteriser starts on it
    // while the program goes on, instead of when the frame is presented.
    if (DrawsAfterHandOver())
        glFlush();
    // Asking for errors waits for the driver to catch up with the frame (in a
    // browser, for the GPU process to run it all): only every 120 frames. The
    // error flag stays set until read, so none is missed.
    if (++_frame % 120 == 0) {
        _resources.Collect();
        if (GLenum error = glGetError(); error != GL_NO_ERROR && !_reportedError) {
            _reportedError = true;
            Log::Write(LogPriority::Error, "[GlRenderer] OpenGL error " + std::to_string(error));
        }
    }
    _current.staticLayerRedraws = _layerRedraws;
    _last = _current;
    _inBackBuffer = nullptr;
    _drawnFrames.Add(std::move(_frameDrawn));
}

std::optional<Bitmap> GlRenderer::ReadPixels()
{
    if (_drawable.x <= 0 || _drawable.y <= 0)
        return std::nullopt;
    Bitmap bitmap(_drawable.x, _drawable.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, _drawable.x, _drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Data());
    bitmap.FlipVertically();
    // The window has no meaningful alpha; a PNG should be opaque.
    uint8_t* p = bitmap.Data();
    for (size_t i = 3; i < bitmap.ByteSize(); i += 4)
        p[i] = 255;
    return bitmap;
}

} // namespace engine

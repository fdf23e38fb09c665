// The OpenGL renderer: draws a RenderQueue (sky, opaque meshes, blob
// shadows, then sorted transparent meshes, sprites and ribbons) and a UI
// draw list over it. Written to the GLES 3.0 subset of GL 3.3 core. Made by
// SdlWindow::CreateRenderer; must be destroyed while its context lives.
// Clearing is the dearest part of a frame on a software rasteriser (Mesa's
// llvmpipe), so there a frame clears as little as it can: the sky covers
// every pixel the scene leaves, and the depth buffer is cleared only when it
// is new, each scene otherwise using the other half of the depth range from
// the one before (one scene per frame). GPUs clear every frame, as tiled
// GPUs want.
// What is marked static (pitch, stands, goal frame, crowd) is drawn once into
// a kept layer (GlLayerCache) and each frame only put back, with the moving
// draws over it; the layer is drawn again when its key (StaticLayer.h)
// changes: the drawable's size, the camera, light or sky, or a static draw.
// While the view itself moves, frames are drawn whole instead (cheaper than
// drawing the layer and copying it every frame).
// Where the window keeps its back buffer (Window::BackBufferAge), a frame
// over the layer finds the one drawn into that buffer before and puts the
// layer back only where that frame's moving draws lay and this frame's go;
// every other pixel already shows the layer. The UI, when it is the same
// list as that frame's, is drawn only where the layer went back; a changed
// one has the layer put back under the old one and is drawn whole. Any
// doubt (no age, a new size, the layer drawn again, a frame drawn otherwise)
// puts back the whole layer and draws the whole UI.
#pragma once

#include "engine/display/Window.h"
#include "engine/platform/GlLayerCache.h"
#include "engine/platform/GlResourceCache.h"
#include "engine/platform/GlShader.h"
#include "engine/platform/GlUiPass.h"
#include "engine/render/BackBufferHistory.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GlRenderer final : public Renderer {
public:
    // Programs are kept in `programCacheFolder` between runs (empty: none).
    // `window`, when given, tells what its back buffer keeps; it must outlive the renderer.
    explicit GlRenderer(std::unique_ptr<FontLibrary> fonts, const std::string& programCacheFolder = {},
                        const Window* window = nullptr);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void BeginFrame(glm::ivec2 drawableSize) override;
    void DrawScene(const RenderQueue& queue) override;
    void DrawUi(const UiDrawList& list, const CanvasScale& canvas) override;
    void EndFrame() override;
    std::optional<Bitmap> ReadPixels() override;
    FontLibrary& Fonts() override { return *_fonts; }
    const RenderStats& LastFrameStats() const override { return _last; }
    bool IsHeadless() const override { return false; }
    bool DrawsAfterHandOver() const override { return _softwareRasteriser; }
    bool CountPixelsNextFrame() override;
    void KeepStaticLayer(bool keep) override;

private:
    struct MeshUniforms {
        GLint viewProj, model, normalMatrix, uvTransform, texture, color, lightDir, lightColor, ambient, alphaCutoff,
            emission;
    };
    // The mesh shader's variants, by what a material needs; built when first drawn.
    enum MeshVariant { kMeshTextured = 1, kMeshLit = 2, kMeshCutout = 4, kMeshTwoSided = 8, kMeshVariants = 16 };
    struct MeshProgram {
        GlShader shader;
        MeshUniforms u{};
        bool built = false;
        uint64_t frame = 0; // the scene whose camera and light it holds
    };
    // A run of dynamic triangles sharing texture and blending, or one mesh.
    struct Segment {
        bool isMesh;
        bool shadow;
        size_t meshIndex;
        size_t first, count;
        const Texture* texture;
        std::shared_ptr<const Texture> textureRef;
        BlendMode blend;
    };

    // The plan's opaque meshes, then the sky (if asked), then shadows and
    // transparent draws, into whatever framebuffer is bound.
    void DrawPasses(const RenderQueue& queue, const DrawPlan& plan, bool withSky);
    // The frame from the kept static layer and the moving draws over it;
    // false when there is no static layer to keep (nothing static, no driver support).
    bool DrawOverStaticLayer(const RenderQueue& queue, const DrawPlan& plan);
    // The layer's colour where the back buffer's frame had UI and this frame
    // put nothing back yet.
    void RestoreUnderOldUi();
    void UseWholeDepthRange();
    void DrawSky(const RenderQueue& queue);
    // Chooses this scene's half of the depth range and its depth test.
    void BeginDepth();
    void ClearColorIfUncovered();
    void BeginMeshes(const RenderQueue& queue);
    static int MeshVariantOf(const Material& material);
    // Binds the variant's program with this scene's camera and light; null when it failed to build.
    MeshProgram* UseMeshProgram(int variant);
    void DrawMesh(const MeshItem& item);
    void SetBlend(BlendMode blend);
    void DrawDynamic(const std::vector<Segment>& segments, const glm::mat4& viewProj);
    GLuint TextureOrWhite(const std::shared_ptr<const Texture>& texture);
    // Pixel counting of a pass (a frame asked for by CountPixelsNextFrame).
    void BeginCount();
    void EndCount(int64_t& pass);

    std::unique_ptr<FontLibrary> _fonts;
    GlResourceCache _resources;
    GlProgramCache _programs;
    GlShader _dynamicShader, _skyShader;
    std::array<MeshProgram, kMeshVariants> _meshPrograms;
    uint64_t _meshFrame = 0;
    int _activeVariant = -1;
    glm::mat4 _meshViewProj{1.0f};
    glm::vec3 _meshToLight{0.0f, 1.0f, 0.0f}, _meshLightColor{1.0f}, _meshAmbient{0.0f};
    bool _reportedMeshShader = false;
    GLuint _white = 0, _blob = 0;
    GLuint _emptyVao = 0, _dynamicVao = 0, _dynamicVbo = 0;
    std::unique_ptr<GlUiPass> _ui;
    std::unique_ptr<GlLayerCache> _layer;
    const Window* _window = nullptr;
    BackBufferHistory _drawnFrames;
    DrawnFrame _frameDrawn;               // this frame's, kept at EndFrame
    const DrawnFrame* _inBackBuffer = nullptr;
    int _scenesThisFrame = 0, _uisThisFrame = 0;
    std::vector<PixelRect> _sceneRestored; // where this frame put the layer back (over the frame in the back buffer)
    const DrawnFrame* _uiInBackBuffer = nullptr; // that frame's UI, still on screen, until this frame's UI is drawn
    bool _keepStaticLayer = true;
    StaticLayerKey _lastView; // the last layer frame's camera, light, sky and size
    int64_t _layerRedraws = 0;
    std::vector<DynamicVertex> _dynamic;
    glm::ivec2 _drawable{0};
    RenderStats _current, _last;
    int _frame = 0;
    bool _reportedError = false;
    // Frame state of the clear-avoidance (see the top of this file).
    // Mesa's llvmpipe or softpipe: draws only once a frame is handed over, and
    // pays for every clear, so depth is kept in alternating halves instead.
    bool _softwareRasteriser = false;
    bool _colorCovered = false;
    bool _depthFresh = false;   // cleared this frame: the near half comes next
    bool _depthFarHalf = true;  // the half the last scene used
    GLenum _depthFunc = GL_LEQUAL;
    float _shadowOffsetSign = 1.0f;
    bool _depthStale = false; // the static layer's frame left depth across both halves
    glm::ivec2 _clearedSize{0};
    bool _countNext = false, _counting = false;
    GLuint _pixelQuery = 0;
};

} // namespace engine

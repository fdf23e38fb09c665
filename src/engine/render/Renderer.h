// The drawing interface the frame loop talks to: one frame is BeginFrame,
// DrawScene (3D), DrawUi (2D over it), EndFrame, then the window presents.
// Implemented by the OpenGL renderer (platform layer) and by NullRenderer
// for headless runs. Owned by whoever owns the window.
#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/UiDrawList.h"

#include <glm/vec2.hpp>

#include <cstdint>

#include <optional>

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;
    int sprites = 0;
    int polylines = 0;
    int shadows = 0;
    int uiCommands = 0;
    int glyphs = 0;
    int culled = 0; // 3D items left out as out of view
    // Pixels shaded (fragments that passed the depth test), by pass, in a
    // frame counted on request (CountPixelsNextFrame); -1 when not counted.
    // pixelsLayer: putting the kept static layer back: its depth where the
    // moving draws go, and its colour on the whole screen (copied by a blit
    // or drawn by a pass).
    int64_t pixelsSky = -1, pixelsOpaque = -1, pixelsTransparent = -1, pixelsUi = -1, pixelsLayer = -1;
    [[nodiscard]] int64_t PixelsShaded() const noexcept
    {
        return pixelsSky < 0 ? -1 : pixelsSky + pixelsOpaque + pixelsTransparent + pixelsUi + pixelsLayer;
    }
    // The kept static layer this frame: 0 none, 1 drawn again, 2 reused as kept.
    int staticLayer = 0;
    int64_t staticLayerRedraws = 0; // frames that drew it again, since the renderer was made
    // Pixels of the layer's colour put back this frame: the whole drawable,
    // or only where the back buffer's earlier frame differs from this one.
    int64_t layerPixelsRestored = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(glm::ivec2 drawableSize) = 0;
    virtual void DrawScene(const RenderQueue& queue) = 0;
    virtual void DrawUi(const UiDrawList& list, const CanvasScale& canvas) = 0;
    virtual void EndFrame() = 0;

    // The frame just drawn (after EndFrame, before the window presents), row
    // 0 at the top; empty when there are no pixels (headless).
    [[nodiscard]] virtual std::optional<Bitmap> ReadPixels() = 0;
    [[nodiscard]] virtual FontLibrary& Fonts() = 0;
    [[nodiscard]] virtual const RenderStats& LastFrameStats() const = 0;
    [[nodiscard]] virtual bool IsHeadless() const = 0;
    // True when the frame is drawn only once handed over (a software
    // rasteriser): presenting it at the start of the next frame then lets the
    // drawing run alongside that frame's logic. A GPU already works alongside;
    // it presents at once and gains no frame of latency.
    [[nodiscard]] virtual bool DrawsAfterHandOver() const { return false; }
    // Counts the pixels each pass of the next frame shades (into its stats).
    // The count waits for the driver after each pass: a frame for measuring,
    // not for play. False when this renderer cannot count (headless, GLES).
    virtual bool CountPixelsNextFrame() { return false; }
    // Whether what is marked static is drawn once and kept while it and the
    // camera stay the same (on by default where the driver allows). Off,
    // every frame draws everything: the same picture, for comparing.
    virtual void KeepStaticLayer(bool keep) { (void)keep; }
};

} // namespace engine

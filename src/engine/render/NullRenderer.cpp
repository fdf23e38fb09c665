// Counting renderer.
#include "engine/render/NullRenderer.h"

namespace engine {

// Counts what it is given instead of drawing it. BeginFrame clears the running counts, the draw
// calls add to them, and EndFrame publishes them, so LastFrameStats shows the last finished frame.
NullRenderer::NullRenderer(std::unique_ptr<FontLibrary> fonts)
    : _fonts(fonts ? std::move(fonts) : std::make_unique<ApproxFontLibrary>())
{
}

void NullRenderer::BeginFrame(glm::ivec2 drawableSize)
{
    _current = {};
    _size = drawableSize;
}

void NullRenderer::DrawScene(const RenderQueue& queue)
{
    // Added, not assigned, so several scenes in one frame sum up.
    _current.meshes += static_cast<int>(queue.meshes.size());
    _current.sprites += static_cast<int>(queue.sprites.size());
    _current.polylines += static_cast<int>(queue.polylines.size());
    _current.shadows += static_cast<int>(queue.shadows.size());
}

void NullRenderer::DrawUi(const UiDrawList& list, const CanvasScale&)
{
    _current.uiCommands += static_cast<int>(list.Commands().size());
}

void NullRenderer::EndFrame()
{
    _last = _current;
    ++_frames;
}

} // namespace engine

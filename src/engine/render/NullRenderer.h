// A renderer that draws nothing but counts what it was given, for headless
// runs and tests. Text is measured with the font library it is handed (the
// real font when available, so headless layout matches the window).
#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(std::unique_ptr<FontLibrary> fonts = nullptr);

    void BeginFrame(glm::ivec2 drawableSize) override;
    void DrawScene(const RenderQueue& queue) override;
    void DrawUi(const UiDrawList& list, const CanvasScale& canvas) override;
    void EndFrame() override;
    std::optional<Bitmap> ReadPixels() override { return std::nullopt; }
    FontLibrary& Fonts() override { return *_fonts; }
    const RenderStats& LastFrameStats() const override { return _last; }
    bool IsHeadless() const override { return true; }

    [[nodiscard]] int FramesDrawn() const noexcept { return _frames; }
    [[nodiscard]] glm::ivec2 LastDrawableSize() const noexcept { return _size; }

private:
    std::unique_ptr<FontLibrary> _fonts;
    RenderStats _current;
    RenderStats _last;
    int _frames = 0;
    glm::ivec2 _size{0};
};

} // namespace engine

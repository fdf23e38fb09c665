// The window's back buffer age under Xvfb (Mesa's software rasteriser): what
// it tells must be what the buffer holds. Skips when there is no display.
#include "engine/display/Window.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/UiDrawList.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace engine;

// One frame of a single colour over the whole window.
void DrawColour(Window& window, Renderer& renderer, glm::vec4 colour)
{
    const glm::ivec2 size = window.DrawableSize();
    UiDrawList ui;
    const CanvasScale canvas = ComputeCanvasScale(glm::vec2(size));
    ui.AddRect({0, 0, canvas.canvasSize.x, canvas.canvasSize.y}, colour);
    renderer.BeginFrame(size);
    renderer.DrawUi(ui, canvas);
    renderer.EndFrame();
}

std::unique_ptr<Window> OpenWindow(std::string& why)
{
    if (!testing_support::EnsureTestDisplay(&why))
        return nullptr;
    WindowConfig config;
    config.size = {64, 96};
    config.vsync = false;
    config.resizable = false;
    return CreateSdlWindow(config, &why);
}

// An age of 1 says the back buffer still holds the frame presented last: it
// must, pixel for pixel, through several presents. Nothing is kept before
// the first present.
TEST(SdlWindowBackBuffer, AnAgeToldIsTheFrameTheBufferHolds)
{
    std::string why;
    auto window = OpenWindow(why);
    if (!window)
        GTEST_SKIP() << "no window: " << why;
    auto renderer = window->CreateRenderer();
    EXPECT_EQ(window->BackBufferAge(), 0) << "nothing presented yet";
    const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (const glm::vec4& c : colours) {
        DrawColour(*window, *renderer, c);
        const int64_t before = window->Presents();
        window->Present();
        EXPECT_EQ(window->Presents(), before + 1);
        const int age = window->BackBufferAge();
        if (age != 1)
            continue; // two buffers in turn, or unknown: nothing to read back here
        auto kept = renderer->ReadPixels();
        ASSERT_TRUE(kept.has_value());
        const Rgba8 p = kept->At(kept->Width() / 2, kept->Height() / 2);
        EXPECT_EQ(int{p.r}, static_cast<int>(c.r * 255)) << "the back buffer lost the frame it was said to keep";
        EXPECT_EQ(int{p.g}, static_cast<int>(c.g * 255));
        EXPECT_EQ(int{p.b}, static_cast<int>(c.b * 255));
    }
}

// VANTARO_KEEP_BACK_BUFFER=0 presents by swapping and tells no age: every
// frame is then drawn whole, for comparing.
TEST(SdlWindowBackBuffer, CanBeToldToKeepNothing)
{
    ::setenv("VANTARO_KEEP_BACK_BUFFER", "0", 1);
    std::string why;
    auto window = OpenWindow(why);
    ::unsetenv("VANTARO_KEEP_BACK_BUFFER");
    if (!window)
        GTEST_SKIP() << "no window: " << why;
    auto renderer = window->CreateRenderer();
    for (int i = 0; i < 2; ++i) {
        DrawColour(*window, *renderer, {1, 1, 0, 1});
        window->Present();
        EXPECT_EQ(window->BackBufferAge(), 0);
    }
}

} // namespace

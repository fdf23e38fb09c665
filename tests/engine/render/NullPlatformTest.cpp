// The headless window and renderer stand in for the real ones in tests.
#include "engine/platform/DisplayHost.h"
#include "engine/platform/NullWindow.h"
#include "engine/render/MeshFactory.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Drives the headless window, the renderer it creates and the display host built on them, and
// reads back what they record in place of pixels. Input goes in through Push and Resize and comes
// out of PollEvents; a frame goes through BeginFrame, the draw calls and EndFrame, after which its
// counts are read. The last test lets the host choose the window and runs frames through the
// engine.
TEST(NullWindow, HandsOverPushedEventsOnceInOrder)
{
    NullWindow window({540, 960});
    window.Push(InputEvent::Pointer(InputEventType::PointerDown, {10, 20}));
    window.Push(InputEvent::KeyPress(KeyCode::Back));
    window.Resize({720, 1280});
    std::vector<InputEvent> events;
    window.PollEvents(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEventType::PointerDown);
    EXPECT_EQ(events[0].position, glm::vec2(10, 20));
    EXPECT_EQ(events[1].key, KeyCode::Back);
    EXPECT_EQ(events[2].type, InputEventType::WindowResized);
    EXPECT_EQ(events[2].size, glm::ivec2(720, 1280));
    EXPECT_EQ(window.Size(), glm::ivec2(720, 1280));
    // Emptied by hand, so that anything found after the second poll must have come from that poll.
    events.clear();
    window.PollEvents(events);
    EXPECT_TRUE(events.empty());
}

// Nothing is drawn headless, so no frame is kept in a back buffer: its age
// stays unknown however many frames are presented.
TEST(NullWindow, CountsPresentsAndKeepsNoBackBuffer)
{
    NullWindow window;
    EXPECT_EQ(window.Presents(), 0);
    EXPECT_EQ(window.BackBufferAge(), 0);
    for (int i = 0; i < 3; ++i)
        window.Present();
    EXPECT_EQ(window.Presents(), 3);
    EXPECT_EQ(window.PresentedFrames(), 3);
    EXPECT_EQ(window.BackBufferAge(), 0);
}

TEST(NullRenderer, CountsWhatEachFrameWasGiven)
{
    NullWindow window;
    auto renderer = window.CreateRenderer();
    EXPECT_TRUE(renderer->IsHeadless());
    RenderQueue q;
    q.meshes.push_back({MeshFactory::Box(), glm::mat4(1), {}});
    // Three default sprites with no picture set; they still count, as the statistics reflect what
    // was queued.
    q.sprites.resize(3);
    UiDrawList ui;
    ui.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});
    // The statistics belong to one frame: both draw calls go between BeginFrame and EndFrame, and
    // the counts are read afterwards.
    renderer->BeginFrame(window.DrawableSize());
    renderer->DrawScene(q);
    renderer->DrawUi(ui, ComputeCanvasScale(glm::vec2(window.Size())));
    renderer->EndFrame();
    EXPECT_EQ(renderer->LastFrameStats().meshes, 1);
    EXPECT_EQ(renderer->LastFrameStats().sprites, 3);
    EXPECT_EQ(renderer->LastFrameStats().uiCommands, 1);
    EXPECT_FALSE(renderer->ReadPixels().has_value());
    // Headless text still measures (real font when installed).
    EXPECT_GT(renderer->Fonts().Glyph(U'W', 20, FontStyle::Regular).advance, 5.0f);
}

} // namespace

namespace {

TEST(DisplayHost, HeadlessRunsGetTheNullWindowAndStillPresentFrames)
{
    testing_support::HeadlessGame game;
    engine::WindowConfig config;
    config.size = {720, 1280};
    // The last argument asks for headless mode. The host is declared after the game whose engine
    // it uses, so it is destroyed first, while that engine still exists.
    engine::DisplayHost host(game.GetEngine(), config, true);
    EXPECT_TRUE(host.IsHeadless());
    EXPECT_EQ(host.GetWindow().Size(), glm::ivec2(720, 1280));
    // The host's display registers itself as the current one, which lets code without a reference
    // to the host find it.
    EXPECT_EQ(engine::Display::Current(), &host.GetDisplay());
    // No present is called by hand: running the engine is enough for the display to present once a
    // frame.
    game.RunFrames(3);
    EXPECT_EQ(host.GetDisplay().FramesPresented(), 3);
}

} // namespace

// The OpenGL renderer under Xvfb (Mesa's software rasteriser): draws real
// frames and checks their pixels. Skips, saying why, when there is no display.
#include "engine/display/Display.h"
#include "engine/display/Window.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/HeadlessGame.h"
#include "support/StadiumTestScene.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>

namespace engine {
// Found by argument lookup when a failing check prints a pixel.
inline std::ostream& operator<<(std::ostream& os, Rgba8 p)
{
    return os << "rgb(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << ")";
}
} // namespace engine

namespace {

using namespace engine;
using testing_support::StadiumTestScene;

constexpr glm::ivec2 kSize{270, 480};

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!testing_support::EnsureTestDisplay(&why))
            GTEST_SKIP() << "render test skipped: no display (" << why << ")";
        WindowConfig config;
        config.size = kSize;
        config.vsync = false;
        config.resizable = false;
        _window = CreateSdlWindow(config, &why);
        if (!_window)
            GTEST_SKIP() << "render test skipped: no OpenGL window (" << why << ")";
        _renderer = _window->CreateRenderer();
    }

    void TearDown() override
    {
        _renderer.reset();
        _window.reset();
    }

    // present false: the frame stays in the back buffer, as a screenshot's does.
    Bitmap Draw(const RenderQueue* scene, const UiDrawList* ui = nullptr, bool present = true)
    {
        std::vector<InputEvent> events;
        _window->PollEvents(events);
        glm::ivec2 size = _window->DrawableSize();
        _renderer->BeginFrame(size);
        if (scene)
            _renderer->DrawScene(*scene);
        if (ui)
            _renderer->DrawUi(*ui, ComputeCanvasScale(glm::vec2(size)));
        _renderer->EndFrame();
        auto pixels = _renderer->ReadPixels();
        if (present)
            _window->Present();
        EXPECT_TRUE(pixels.has_value());
        return pixels ? *pixels : Bitmap();
    }

    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
};

// Loose colour classes: the software rasteriser and lighting shift exact values.
bool IsSky(Rgba8 p) { return p.b > 150 && p.b > p.r + 40 && p.b > p.g; }
bool IsGrass(Rgba8 p) { return p.g > p.r + 40 && p.g > p.b + 40; }
bool IsWhite(Rgba8 p) { return std::min({p.r, p.g, p.b}) > 150 && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 30; }

Rgba8 AtPoint(const Bitmap& b, const CameraView& camera, glm::vec3 world)
{
    auto screen = camera.WorldToScreen(world, glm::vec2(b.Width(), b.Height()));
    EXPECT_TRUE(screen.has_value());
    return screen ? b.At(static_cast<int>(screen->x), static_cast<int>(screen->y)) : Rgba8{};
}

TEST_F(GlRendererTest, StadiumShowsSkyPitchAndGoalPosts)
{
    auto scene = StadiumTestScene::Build(_window->DrawableSize());
    Bitmap shot = Draw(&scene.queue);
    ASSERT_EQ(shot.Width(), kSize.x);
    EXPECT_TRUE(SavePng(shot, testing_support::ArtifactPath("render", "stadium_kicker_view.png")));

    const auto& cam = scene.queue.camera;
    Rgba8 sky = shot.At(kSize.x / 2, 5), pitch = AtPoint(shot, cam, scene.pitchPoint);
    Rgba8 left = AtPoint(shot, cam, scene.leftPostPoint), right = AtPoint(shot, cam, {3.66f, 1.2f, 0.0f});
    Rgba8 bar = AtPoint(shot, cam, {1.5f, 2.44f, 0.0f});
    EXPECT_TRUE(IsSky(sky)) << "top of the picture is not sky: " << sky;
    EXPECT_TRUE(IsGrass(pitch)) << "no pitch in front of the spot: " << pitch;
    EXPECT_TRUE(IsWhite(left)) << "no left post: " << left;
    EXPECT_TRUE(IsWhite(right)) << "no right post: " << right;
    EXPECT_TRUE(IsWhite(bar)) << "no crossbar: " << bar;
    const auto& stats = _renderer->LastFrameStats();
    // The stands run on past the sides of the picture: what lies wholly
    // beyond them is left out, all the rest drawn.
    EXPECT_GT(stats.culled, 0);
    EXPECT_EQ(stats.meshes + stats.sprites + stats.shadows + stats.culled,
              static_cast<int>(scene.queue.meshes.size() + scene.queue.sprites.size() + scene.queue.shadows.size()));
    EXPECT_LT(stats.drawCalls, 60); // sprites batch into a few calls
}

TEST_F(GlRendererTest, NearerOpaqueHidesFartherWhateverTheQueueOrder)
{
    RenderQueue q;
    q.camera.aspect = static_cast<float>(kSize.x) / kSize.y;
    auto quad = MeshFactory::Quad({4, 4});
    MeshItem near{quad, glm::translate(glm::mat4(1), {0, 0, 5}), {}};
    near.material.color = {1, 0, 0, 1};
    near.material.lit = false;
    MeshItem far{quad, glm::translate(glm::mat4(1), {0, 0, 10}), {}};
    far.material.color = {0, 0, 1, 1};
    far.material.lit = false;
    q.meshes = {near, far};
    Bitmap a = Draw(&q);
    q.meshes = {far, near};
    Bitmap b = Draw(&q);
    for (const Bitmap* shot : {&a, &b}) {
        Rgba8 centre = shot->At(kSize.x / 2, kSize.y / 2);
        EXPECT_GT(centre.r, 240);
        EXPECT_LT(centre.b, 15);
    }
}

TEST_F(GlRendererTest, TransparentLayersBlendBackToFront)
{
    // Green wall, red at half opacity in front, blue at half opacity nearest.
    // Right order: (0.25, 0.25, 0.5); the wrong one would give (0.5, 0.25, 0.25).
    RenderQueue q;
    q.camera.aspect = static_cast<float>(kSize.x) / kSize.y;
    auto quad = MeshFactory::Quad({4, 4});
    auto item = [&](float z, Color color, BlendMode blend) {
        MeshItem m{quad, glm::translate(glm::mat4(1), {0, 0, z}), {}};
        m.material.color = color;
        m.material.blend = blend;
        m.material.lit = false;
        return m;
    };
    q.meshes = {item(3, {0, 0, 1, 0.5f}, BlendMode::Transparent), item(5, {1, 0, 0, 0.5f}, BlendMode::Transparent),
                item(10, {0, 1, 0, 1}, BlendMode::Opaque)};
    Rgba8 p = Draw(&q).At(kSize.x / 2, kSize.y / 2);
    EXPECT_NEAR(p.r, 64, 3);
    EXPECT_NEAR(p.g, 64, 3);
    EXPECT_NEAR(p.b, 128, 3);
}

TEST_F(GlRendererTest, BlobShadowDarkensTheGroundUnderIt)
{
    RenderQueue q;
    q.camera.position = {0, 5, 0};
    q.camera.rotation = EulerDegrees({90, 0, 0}); // straight down
    q.camera.aspect = static_cast<float>(kSize.x) / kSize.y;
    MeshItem ground{MeshFactory::Plane({20, 20}), glm::mat4(1), {}};
    ground.material.color = {0.8f, 0.8f, 0.8f, 1};
    ground.material.lit = false;
    q.meshes.push_back(ground);
    q.shadows.push_back({{0, 0, 0}, 1.0f, 0.8f});
    Bitmap shot = Draw(&q);
    Rgba8 centre = shot.At(kSize.x / 2, kSize.y / 2);
    Rgba8 edge = shot.At(5, 5);
    EXPECT_NEAR(edge.r, 204, 3);
    EXPECT_LT(centre.r, 80);
}

// A green sky with a red quad near the camera and a blue one behind it,
// both unlit, filling the middle of the picture: the depth cases below.
struct NearAndFar {
    RenderQueue q;
    MeshItem near, far;
};
NearAndFar RedNearBlueFar()
{
    NearAndFar s;
    s.q.camera.aspect = static_cast<float>(kSize.x) / kSize.y;
    s.q.sky = {{0, 1, 0, 1}, {0, 1, 0, 1}};
    auto quad = MeshFactory::Quad({4, 4});
    s.near = MeshItem{quad, glm::translate(glm::mat4(1), {0, 0, 5}), {}};
    s.near.material.color = {1, 0, 0, 1};
    s.near.material.lit = false;
    s.far = MeshItem{quad, glm::translate(glm::mat4(1), {0, 0, 10}), {}};
    s.far.material.color = {0, 0, 1, 1};
    s.far.material.lit = false;
    return s;
}

// The software rasteriser keeps the depth of earlier frames instead of
// clearing it; whatever an earlier frame drew nearer must never hide this
// frame's picture, in either half of the depth range and after a UI-only frame.
TEST_F(GlRendererTest, EarlierFramesNeverShowThroughOrHideThisOne)
{
    auto [q, near, far] = RedNearBlueFar();
    const auto centre = [](const Bitmap& b) { return b.At(kSize.x / 2, kSize.y / 2); };

    q.meshes = {near};
    EXPECT_GT(centre(Draw(&q)).r, 240);
    q.meshes = {far}; // the nearer quad is gone: the farther one shows
    for (int frame = 0; frame < 3; ++frame) {
        Rgba8 c = centre(Draw(&q));
        EXPECT_GT(c.b, 240) << "frame " << frame << ": " << c;
        EXPECT_LT(c.r, 15) << "frame " << frame << ": " << c;
    }
    q.meshes.clear(); // only sky: no mesh left over from before
    EXPECT_TRUE(IsGrass(centre(Draw(&q)))) << centre(Draw(&q));
    // A nearer quad, a frame of sky alone, then the farther quad: the depth
    // the nearer one left two frames back must not hide it.
    for (int start = 0; start < 2; ++start) { // in either half of the depth range
        q.meshes = {near};
        Draw(&q);
        if (start)
            Draw(&q);
        q.meshes.clear();
        Draw(&q);
        q.meshes = {far};
        Rgba8 c = centre(Draw(&q));
        EXPECT_GT(c.b, 240) << "start " << start << ": " << c;
    }
    UiDrawList ui;
    ui.AddRect({0, 0, 100, 100}, {1, 1, 1, 1});
    Bitmap uiOnly = Draw(nullptr, &ui); // no scene: cleared to black under the UI
    EXPECT_EQ(uiOnly.At(kSize.x / 2, kSize.y / 2), (Rgba8{0, 0, 0, 255}));
    q.meshes = {far, near};
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_GT(centre(Draw(&q)).r, 240) << "frame " << frame;

    // Blob shadows stay on top of the ground in both halves.
    RenderQueue g;
    g.camera.position = {0, 5, 0};
    g.camera.rotation = EulerDegrees({90, 0, 0});
    g.camera.aspect = q.camera.aspect;
    MeshItem ground{MeshFactory::Plane({20, 20}), glm::mat4(1), {}};
    ground.material.color = {0.8f, 0.8f, 0.8f, 1};
    ground.material.lit = false;
    g.meshes.push_back(ground);
    g.shadows.push_back({{0, 0, 0}, 1.0f, 0.8f});
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_LT(centre(Draw(&g)).r, 80) << "frame " << frame;
}

// Pixels of two frames differ by at most `tolerance` in every channel; the
// number of pixels that differ more is returned.
int PixelsApart(const Bitmap& a, const Bitmap& b, int tolerance = 2)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return a.Width() * a.Height() + 1;
    int apart = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const Rgba8 p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance)
                ++apart;
        }
    return apart;
}

// A frame drawn without the layer keeps its depth in half the range (see
// GlRenderer.h), the layer in all of it: where two surfaces meet (the stands'
// foot on the pitch) a line of pixels may fall to either. No more than that.
constexpr int kSeamPixels = kSize.x;

// The kept static layer gives the picture a full redraw gives: when it is
// drawn and when it is reused, with the moving things moved (the ball behind
// the net is still hidden by the net's threads and the posts).
TEST_F(GlRendererTest, StaticLayerFramesMatchAFullRedraw)
{
    auto scene = StadiumTestScene::Build(_window->DrawableSize());
    RenderQueue& q = scene.queue;
    MeshItem& ball = q.meshes.back(); // the ball on the spot
    ASSERT_FALSE(ball.isStatic);
    const glm::mat4 onSpot = ball.model;
    // Blown up behind the back of the net: its threads cross the ball.
    const glm::mat4 inNet = glm::scale(glm::translate(glm::mat4(1), {-2.0f, 1.0f, 2.5f}), glm::vec3(4.0f));

    _renderer->KeepStaticLayer(false);
    const Bitmap full = Draw(&q);
    EXPECT_EQ(_renderer->LastFrameStats().staticLayer, 0);
    ball.model = inNet;
    const Bitmap fullInNet = Draw(&q);
    ball.model = onSpot;

    _renderer->KeepStaticLayer(true);
    Draw(&q);
    EXPECT_EQ(_renderer->LastFrameStats().staticLayer, 0) << "a new view is drawn whole";
    const Bitmap drawn = Draw(&q);
    EXPECT_EQ(_renderer->LastFrameStats().staticLayer, 1);
    const Bitmap kept = Draw(&q);
    EXPECT_EQ(_renderer->LastFrameStats().staticLayer, 2);
    ball.model = inNet;
    const Bitmap keptInNet = Draw(&q);
    EXPECT_EQ(_renderer->LastFrameStats().staticLayer, 2) << "a moving thing redrew the layer";
    EXPECT_TRUE(SavePng(keptInNet, testing_support::ArtifactPath("render", "static_layer_ball_in_net.png")));

    EXPECT_LE(PixelsApart(full, drawn), kSeamPixels);
    EXPECT_LE(PixelsApart(full, kept), kSeamPixels);
    EXPECT_LE(PixelsApart(fullInNet, keptInNet), kSeamPixels);
    EXPECT_GT(PixelsApart(full, fullInNet), 100) << "the moved ball should show";
}

// Whatever the static layer's pixels depend on, a change to it shows in the
// very next frame, exactly as a full redraw of the changed scene draws it.
TEST_F(GlRendererTest, AChangeToTheStaticLayerShowsInTheNextFrame)
{
    // A change of the view itself (camera, light, sky) is drawn whole, and
    // the layer again on the next frame; any other change draws the layer at once.
    struct Case {
        const char* name;
        std::function<void(RenderQueue&)> change;
        bool view;
    };
    const std::vector<Case> cases = {
        {"camera moved", [](RenderQueue& q) { q.camera.position.x += 0.4f; }, true},
        {"camera turned", [](RenderQueue& q) { q.camera.rotation = EulerDegrees({8.0f, 3.0f, 0.0f}); }, true},
        {"lens widened", [](RenderQueue& q) { q.camera.fieldOfView += 6.0f; }, true},
        {"light turned", [](RenderQueue& q) { q.light.direction = glm::normalize(glm::vec3(0.6f, -0.5f, 0.6f)); }, true},
        {"sky recoloured", [](RenderQueue& q) { q.sky.top = {0.8f, 0.3f, 0.2f, 1}; }, true},
        {"post moved", [](RenderQueue& q) { q.meshes[7].model = glm::translate(q.meshes[7].model, {0.8f, 0, 0}); }, false},
        {"stand recoloured", [](RenderQueue& q) { q.meshes[14].material.color = {0.9f, 0.1f, 0.9f, 1}; }, false},
        {"pitch gone", [](RenderQueue& q) { q.meshes.erase(q.meshes.begin()); }, false},
        {"crowd frame", [](RenderQueue& q) {
             for (auto& s : q.sprites)
                 s.uvRect.x += 0.25f;
         }, false},
        {"net picture changed in place", [](RenderQueue& q) {
             auto net = std::const_pointer_cast<Texture>(q.meshes[10].material.texture);
             net->SetPixels(Bitmap(32, 32, {240, 40, 40, 255}));
         }, false},
        {"net mesh reshaped in place", [](RenderQueue& q) {
             auto net = std::const_pointer_cast<Mesh>(q.meshes[10].mesh);
             auto quad = MeshFactory::Quad({0.5f, 0.5f});
             net->SetGeometry(quad->Vertices(), quad->Indices());
         }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = StadiumTestScene::Build(_window->DrawableSize());
        ASSERT_TRUE(scene.queue.meshes[7].isStatic && scene.queue.meshes[10].material.texture);
        // The reference first, from a scene of its own (the change may reach shared pictures).
        auto changed = StadiumTestScene::Build(_window->DrawableSize());
        c.change(changed.queue);
        _renderer->KeepStaticLayer(false);
        const Bitmap reference = Draw(&changed.queue);
        const Bitmap before = Draw(&scene.queue);
        ASSERT_GT(PixelsApart(reference, before), 20) << "the change does not show at all";

        _renderer->KeepStaticLayer(true);
        for (int frame = 0; frame < 3; ++frame)
            Draw(&scene.queue);
        ASSERT_EQ(_renderer->LastFrameStats().staticLayer, 2);
        c.change(scene.queue);
        const Bitmap after = Draw(&scene.queue);
        EXPECT_EQ(_renderer->LastFrameStats().staticLayer, c.view ? 0 : 1);
        EXPECT_LE(PixelsApart(reference, after), kSeamPixels);
        const Bitmap next = Draw(&scene.queue);
        EXPECT_EQ(_renderer->LastFrameStats().staticLayer, c.view ? 1 : 2);
        EXPECT_LE(PixelsApart(reference, next), kSeamPixels);
    }
}

// The test's window with its back buffer's age told as the test says (the
// real one's when negative); a renderer made for it asks it.
class AgeOverride final : public Window {
public:
    AgeOverride(Window& real, int age)
        : _real(real)
        , _age(age)
    {
    }
    void PollEvents(std::vector<InputEvent>& out) override { _real.PollEvents(out); }
    glm::ivec2 Size() const override { return _real.Size(); }
    glm::ivec2 DrawableSize() const override { return _real.DrawableSize(); }
    void Present() override { _real.Present(); }
    int64_t Presents() const override { return _real.Presents(); }
    int BackBufferAge() const override { return _age < 0 ? _real.BackBufferAge() : _age; }
    void SetFullscreen(bool fullscreen) override { _real.SetFullscreen(fullscreen); }
    bool IsHeadless() const override { return false; }
    std::unique_ptr<Renderer> CreateRenderer() override { return std::make_unique<GlRenderer>(nullptr, "", this); }

private:
    Window& _real;
    int _age;
};

// Frames over a back buffer that keeps the frame before put the layer back
// only where that frame's moving things were and this one's go, and draw an
// unchanged UI only there: a ball rolling across the view, a HUD badge that
// moves, stays while the ball passes under it and then goes, and a
// screenshot drawn between two presents leave no trail, and every frame is
// the one a full redraw gives. With the age unknown every frame puts back the
// whole layer and draws the whole UI, and is the same picture.
TEST_F(GlRendererTest, MovingThingsAndUiLeaveNoTrailAcrossPresents)
{
    auto scene = StadiumTestScene::Build(_window->DrawableSize());
    RenderQueue& q = scene.queue;
    MeshItem& ball = q.meshes.back();
    ASSERT_FALSE(ball.isStatic);
    const glm::mat4 onSpot = ball.model;
    const auto ballAt = [&](float step) {
        // From beside the spot up and away towards the goal, in view all the way.
        return glm::scale(glm::translate(onSpot, {-0.6f + 0.15f * step, 0.2f * step, 1.0f * step}), glm::vec3(2.5f));
    };
    // The badge of HUD 3 lies over the ball of step 4.
    const glm::vec3 underBadge = glm::vec3(ballAt(4.0f)[3]);
    const auto badgeOver = q.camera.WorldToScreen(underBadge, glm::vec2(kSize));
    ASSERT_TRUE(badgeOver.has_value());
    const float perPixel = 1920.0f / static_cast<float>(kSize.y); // canvas units
    // A second badge of HUD 3 lies over the keeper, a moving thing that does
    // not move: when the badge goes, the keeper must show again.
    const MeshItem& keeper = q.meshes[q.meshes.size() - 5]; // on the goal line
    const auto keeperAt = q.camera.WorldToScreen(glm::vec3(keeper.model[3]), glm::vec2(kSize));
    ASSERT_TRUE(keeperAt.has_value());
    ASSERT_FALSE(keeper.isStatic);
    const auto hud = [&](int which) {
        UiDrawList ui;
        ui.AddRect({0, 0, 1080, 140}, {0.05f, 0.1f, 0.25f, 0.85f}); // a bar that stays
        if (which < 3)                                               // a badge that moves,
            ui.AddRect({60.0f + static_cast<float>(which) * 200.0f, 1400, 180, 180}, {1, 0.8f, 0, 0.9f}, 50);
        else if (which == 3) { // stays over the ball's path and the keeper, then goes
            ui.AddRect({badgeOver->x * perPixel - 120, badgeOver->y * perPixel - 120, 240, 240}, {1, 0.8f, 0, 0.7f}, 50);
            ui.AddRect({keeperAt->x * perPixel - 100, keeperAt->y * perPixel - 160, 200, 320}, {0.2f, 0.2f, 0.9f, 0.8f});
        }
        return ui;
    };
    struct Frame {
        float ball;
        int hud;
        bool present; // false: a screenshot's frame, left in the back buffer
    };
    const std::vector<Frame> frames = {
        {0, 0, true}, {1, 1, true}, {2, 2, true},                      // the UI changes each frame
        {3, 3, true}, {4, 3, true}, {4.5f, 3, false}, {5, 3, true},  // the ball passes under the badge
        {6, 4, true}, {7, 4, true}, {8, 4, true},                    // the badge gone, the bar stays
        {9, -1, true},                                               // no UI at all
    };
    const auto draw = [&](const Frame& f) {
        ball.model = ballAt(f.ball);
        const UiDrawList ui = hud(f.hud);
        return Draw(&q, f.hud < 0 ? nullptr : &ui, f.present);
    };
    std::vector<Bitmap> whole;
    _renderer->KeepStaticLayer(false);
    for (const Frame& f : frames)
        whole.push_back(draw(f));
    for (size_t i = 1; i < frames.size(); ++i)
        ASSERT_GT(PixelsApart(whole[i - 1], whole[i]), 50) << "frame " << i << " should show the ball moved";

    const int64_t screen = int64_t{kSize.x} * kSize.y;
    for (const int age : {-1, 0}) {
        SCOPED_TRACE(age < 0 ? "the window's own age" : "age unknown");
        AgeOverride window(*_window, age);
        _renderer.reset();
        _renderer = window.CreateRenderer();
        draw(frames[0]), draw(frames[0]); // the view is new, then the layer is drawn
        ASSERT_EQ(_renderer->LastFrameStats().staticLayer, 1);
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            const Bitmap b = draw(frames[i]);
            const RenderStats& s = _renderer->LastFrameStats();
            EXPECT_EQ(s.staticLayer, 2);
            EXPECT_LE(PixelsApart(whole[i], b), kSeamPixels);
            // A UI that changed in the frame before is likely to change again:
            // that frame's successor puts the whole layer back.
            const bool uiJustChanged = i >= 1 && frames[i - 1].hud != frames[i >= 2 ? i - 2 : 0].hud;
            if (window.BackBufferAge() > 0 && uiJustChanged) {
                EXPECT_EQ(s.layerPixelsRestored, screen) << "a UI that changes every frame keeps the frames whole";
            } else if (window.BackBufferAge() > 0) {
                EXPECT_LT(s.layerPixelsRestored, screen / 2) << "the layer went back where nothing changed";
                // The bar alone, as in the two frames before (after a change the
                // layer goes back under the UI once more, in case it changes
                // again), and the ball far from it: nothing to draw.
                if (i > 1 && frames[i].hud == 4 && frames[i - 1].hud == 4 && frames[i - 2].hud == 4) {
                    EXPECT_EQ(s.uiCommands, 0) << "an unchanged UI was drawn again";
                }
            } else {
                EXPECT_EQ(s.layerPixelsRestored, screen);
                EXPECT_EQ(s.uiCommands > 0, frames[i].hud >= 0);
            }
            if (i == 4) {
                EXPECT_TRUE(SavePng(b, testing_support::ArtifactPath(
                                           "render", age < 0 ? "kept_back_buffer_badge.png" : "unknown_age_badge.png")));
            }
        }
        _renderer.reset(); // before the window it asks
    }
    _renderer = _window->CreateRenderer();
}

// Frames over the kept layer leave the window's depth in a state of their
// own: a scene drawn without the layer after them must still show whole, and
// a layer frame after a plain one too.
TEST_F(GlRendererTest, FramesWithAndWithoutTheStaticLayerNeverHideEachOther)
{
    auto [q, near, far] = RedNearBlueFar();
    MeshItem farStatic = far;
    farStatic.isStatic = true;
    MeshItem nearMoving = near; // moving, in front of the static one
    const auto centre = [](const Bitmap& b) { return b.At(kSize.x / 2, kSize.y / 2); };
    for (int round = 0; round < 2; ++round) { // either half of the depth range
        SCOPED_TRACE(round);
        q.meshes = {farStatic, nearMoving};
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_GT(centre(Draw(&q)).r, 240) << "frame " << frame;
        EXPECT_EQ(_renderer->LastFrameStats().staticLayer, 2);
        q.meshes = {far}; // no layer: the nearer one must not linger in depth
        for (int frame = 0; frame < 2; ++frame) {
            Rgba8 c = centre(Draw(&q));
            EXPECT_GT(c.b, 240) << "frame " << frame << ": " << c;
        }
        if (round == 0)
            q.meshes.clear(), Draw(&q);
    }
}

TEST_F(GlRendererTest, UiPanelsAreRoundedClippedAndTextIsDrawn)
{
    UiDrawList ui;
    ui.AddRect({0, 0, 1080, 1920}, {0.1f, 0.1f, 0.1f, 1});            // background
    ui.AddRect({100, 100, 400, 400}, {1, 0, 0, 1}, 80.0f);             // rounded panel
    ui.PushClip({600, 100, 200, 400});
    ui.AddRect({600, 100, 400, 400}, {0, 0, 1, 1});                    // half clipped away
    ui.PopClip();
    UiTextStyle style;
    style.fontSize = 120;
    style.style = FontStyle::Bold;
    style.align = TextAlign::MiddleCenter;
    ui.AddText({0, 1000, 1080, 300}, "GOAL!", {1, 1, 1, 1}, style);
    Bitmap shot = Draw(nullptr, &ui);
    EXPECT_TRUE(SavePng(shot, testing_support::ArtifactPath("render", "ui_panels_text.png")));
    const float s = kSize.x / 1080.0f; // canvas to pixels
    auto px = [&](float x, float y) { return shot.At(static_cast<int>(x * s), static_cast<int>(y * s)); };

    EXPECT_GT(px(300, 300).r, 240);  // panel centre
    EXPECT_LT(px(104, 104).r, 60);   // cut corner shows the background
    EXPECT_GT(px(104, 300).r, 240);  // straight edge is kept
    EXPECT_GT(px(700, 300).b, 240);  // inside the clip
    EXPECT_LT(px(900, 300).b, 60);   // clipped off
    int lit = 0;
    for (int y = static_cast<int>(1000 * s); y < static_cast<int>(1300 * s); ++y)
        for (int x = 0; x < kSize.x; ++x)
            lit += shot.At(x, y).r > 200;
    EXPECT_GT(lit, 200) << "no text drawn";
    EXPECT_GT(_renderer->LastFrameStats().glyphs, 4);
}

// The GPU holds the only copy of a texture that can make its pixels again
// (a library texture: its generator or file); a new context, as after a lost
// one, has them made again and draws the same picture.
TEST_F(GlRendererTest, ATextureWithASourceIsDrawnAgainByANewContextAfterItsCpuCopyWent)
{
    int made = 0;
    const Bitmap green(16, 16, {20, 200, 40, 255});
    auto texture = Texture::Create(green, {}, [&made, green]() -> std::optional<Bitmap> {
        ++made;
        return green;
    });
    auto own = Texture::Create(Bitmap(16, 16, {200, 20, 40, 255}));
    UiDrawList ui;
    ui.AddImage({0, 0, 540, 1920}, texture);
    ui.AddImage({540, 0, 540, 1920}, own);
    const Bitmap before = Draw(nullptr, &ui);
    EXPECT_TRUE(texture->Pixels().Empty()) << "the CPU copy goes once the GPU has it";
    EXPECT_EQ(texture->Width(), 16);
    EXPECT_FALSE(own->Pixels().Empty()) << "a texture without a source keeps its pixels";
    EXPECT_EQ(made, 0);

    TearDown();
    SetUp(); // a new window and GL context
    if (IsSkipped())
        return;
    const Bitmap after = Draw(nullptr, &ui);
    EXPECT_EQ(made, 1) << "made again once, for the new context";
    for (const Bitmap* shot : {&before, &after}) {
        EXPECT_GT(shot->At(kSize.x / 4, kSize.y / 2).g, 150) << shot->At(kSize.x / 4, kSize.y / 2);
        EXPECT_GT(shot->At(kSize.x * 3 / 4, kSize.y / 2).r, 150) << shot->At(kSize.x * 3 / 4, kSize.y / 2);
    }
    ASSERT_EQ(before.ByteSize(), after.ByteSize());
    EXPECT_EQ(std::memcmp(before.Data(), after.Data(), before.ByteSize()), 0);
}

TEST_F(GlRendererTest, ScreenshotRoundTripsThroughPng)
{
    auto scene = StadiumTestScene::Build(_window->DrawableSize());
    Bitmap shot = Draw(&scene.queue);
    const std::string file = testing_support::ArtifactPath("render", "roundtrip.png");
    ASSERT_TRUE(SavePng(shot, file));
    auto back = LoadPng(file);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->Width(), shot.Width());
    ASSERT_EQ(back->Height(), shot.Height());
    EXPECT_EQ(std::memcmp(back->Data(), shot.Data(), shot.ByteSize()), 0);
    EXPECT_FALSE(SavePng(shot, "/nonexistent-folder/x.png"));
    EXPECT_FALSE(LoadPng("/nonexistent-folder/x.png").has_value());
}

TEST_F(GlRendererTest, DisplayDrawsTheComponentsSceneAndSavesScreenshots)
{
    testing_support::HeadlessGame game;
    Display display(game.GetEngine(), *_window, *_renderer);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0.1f, 0.2f, 0.9f, 1};
    camera->horizonColor = {0.1f, 0.2f, 0.9f, 1};
    cam->GetTransform().SetPosition({0, 2, -10});
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>(MeshFactory::Plane({100, 100}));
    auto* mr = ground->AddComponent<MeshRenderer>();
    mr->GetMaterial().color = {0.1f, 0.8f, 0.1f, 1};
    mr->GetMaterial().lit = false;
    bool painted = false;
    display.SetUiPainter([&](UiDrawList& ui, const CanvasScale& canvas) {
        painted = true;
        ui.AddRect({0, 0, canvas.canvasSize.x, 100}, {1, 1, 1, 1}); // a top bar
    });
    game.RunFrames(2);
    EXPECT_TRUE(painted);
    // The first frame goes on screen at once; under a software rasteriser
    // each later one at the start of the next, drawn while its logic runs.
    const int late = _renderer->DrawsAfterHandOver() ? 1 : 0;
    EXPECT_EQ(display.FramesPresented(), 2 - late);
    game.RunFrames(1);
    EXPECT_EQ(display.FramesPresented(), 3 - late);
    const std::string file = testing_support::ArtifactPath("render", "display_components.png");
    ASSERT_TRUE(display.SaveScreenshot(file));
    auto shot = LoadPng(file);
    ASSERT_TRUE(shot.has_value());
    EXPECT_GT(shot->At(kSize.x / 2, 5).r, 240);                 // the UI bar on top
    EXPECT_GT(shot->At(kSize.x / 2, kSize.y / 5).b, 200);       // sky
    EXPECT_GT(shot->At(kSize.x / 2, kSize.y - 5).g, 180);       // ground
}

} // namespace

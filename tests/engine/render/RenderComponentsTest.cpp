// The scene's render components feed the display's queue each frame; run
// headless on the null window and renderer.
#include "engine/display/Display.h"
#include "engine/platform/NullWindow.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

using namespace engine;
using testing_support::HeadlessGame;

// Puts cameras, lights and drawable components into a headless game and checks what reaches the
// renderer or the queue. Some tests run whole frames and read the renderer's statistics; others
// call Display::CollectScene directly and inspect the queue it fills, which needs no frame. The
// fixture owns the game, window, renderer and display, and each test gets a fresh set. The order
// of its members matters, because the display is built from the other three.
class RenderComponentsTest : public ::testing::Test {
protected:
    RenderComponentsTest()
        : _renderer(_window.CreateRenderer())
        , _display(_game.GetEngine(), _window, *_renderer)
    {
    }

    // With the default empty tag the camera is not marked as the main one and serves only as a
    // fallback.
    GameObject* MakeCamera(const char* name, const char* tag = "")
    {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->AddComponent<Camera>();
        return go;
    }

    // The mesh comes from the filter and the drawing from the renderer, so both components are
    // needed for the box to show.
    GameObject* MakeBox(const char* name, glm::vec3 position)
    {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        go->AddComponent<MeshFilter>(MeshFactory::Box());
        go->AddComponent<MeshRenderer>();
        return go;
    }

    const RenderStats& Stats() const { return _renderer->LastFrameStats(); }

    // Members are built in this order and destroyed in reverse. The display is handed the engine,
    // window and renderer, so it must stay last; moving it up would pass it things not yet
    // constructed.
    HeadlessGame _game;
    NullWindow _window{{540, 960}};
    std::unique_ptr<Renderer> _renderer;
    Display _display;
};

TEST_F(RenderComponentsTest, EachEnabledComponentDrawsOncePerFrame)
{
    MakeCamera("Main Camera", "MainCamera");
    // Of the four objects with a MeshRenderer only this one should draw: the others are inactive,
    // have the component switched off, or lack a mesh filter.
    GameObject* box = MakeBox("Box", {0, 0, 5});
    GameObject* hidden = MakeBox("Hidden", {0, 0, 6});
    hidden->SetActive(false);
    GameObject* off = MakeBox("Off", {0, 0, 7});
    off->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* noFilter = GameObject::Create("NoFilter");
    noFilter->AddComponent<MeshRenderer>();
    GameObject* crowd = GameObject::Create("Crowd");
    crowd->AddComponent<SpriteRenderer>();
    auto* line = GameObject::Create("Arc")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 1, 5}, {0, 0, 10}});
    box->AddComponent<BlobShadow>();

    _game.RunFrames(1);
    EXPECT_EQ(Stats().meshes, 1);
    EXPECT_EQ(Stats().sprites, 1);
    EXPECT_EQ(Stats().polylines, 1);
    EXPECT_EQ(Stats().shadows, 1);
    EXPECT_EQ(_display.FramesPresented(), 1);

    // The mesh count stays at 1 but for another object: the hidden box now draws and the first one
    // is gone. The shadow count proves the swap, since only the destroyed box carried a shadow.
    hidden->SetActive(true);
    Destroy(box);
    _game.RunFrames(2); // gone at the end of the first frame
    EXPECT_EQ(Stats().meshes, 1);
    EXPECT_EQ(Stats().shadows, 0);
}

TEST_F(RenderComponentsTest, MainCameraAndLightShapeTheQueue)
{
    // Created before the tagged camera, so picking simply the first camera found would fail the
    // checks below.
    GameObject* other = MakeCamera("Other");
    other->GetTransform().SetPosition({50, 50, 50});
    GameObject* main = MakeCamera("Main Camera", "MainCamera");
    main->GetTransform().SetPosition({0, 1.7f, -13.5f});
    main->GetTransform().SetEulerAngles({6, 0, 0});
    main->GetComponent<Camera>()->fieldOfView = 48;
    main->GetComponent<Camera>()->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->ambientColor = {0.2f, 0.2f, 0.2f, 1};
    // A pitch of 60 degrees turns the forward axis to (0, -sin 60, cos 60), which is (0, -0.866,
    // 0.5).
    sun->GetTransform().SetEulerAngles({60, 0, 0});

    RenderQueue q;
    Display::CollectScene(q, {720, 1280});
    EXPECT_EQ(q.camera.position, glm::vec3(0, 1.7f, -13.5f));
    EXPECT_FLOAT_EQ(q.camera.fieldOfView, 48.0f);
    EXPECT_FLOAT_EQ(q.camera.aspect, 720.0f / 1280.0f);
    EXPECT_EQ(q.sky.top, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_NEAR(q.light.direction.y, -0.866f, 1e-3f); // down and towards the goal
    EXPECT_NEAR(q.light.direction.z, 0.5f, 1e-3f);
    EXPECT_EQ(q.ambient, glm::vec3(0.2f));

    // At 120 degrees the downward part is the same but cos 120 = -0.5, so only z changes sign. The
    // same queue is collected into again, so its old camera and light must be replaced.
    sun->GetTransform().SetEulerAngles({120, 0, 0}); // the keeper's direction
    Display::CollectScene(q, {720, 1280});
    EXPECT_NEAR(q.light.direction.z, -0.5f, 1e-3f);

    main->SetActive(false);
    Display::CollectScene(q, {720, 1280});
    EXPECT_EQ(q.camera.position, glm::vec3(50, 50, 50)); // falls back to the other camera
}

TEST_F(RenderComponentsTest, TintingOneRendererLeavesTheSharedMaterialAlone)
{
    auto shared = std::make_shared<Material>();
    shared->color = Color::White();
    GameObject* a = MakeBox("Keeper", {});
    GameObject* b = MakeBox("Kicker", {});
    a->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    b->GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    // GetMaterial gives this renderer a material of its own, so writing to it cannot reach the
    // shared one.
    a->GetComponent<MeshRenderer>()->GetMaterial().color = {1, 0, 0, 1};
    EXPECT_EQ(shared->color, Color::White());
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->SharedMaterial(), shared);
    // A second call must return that same private material, not a fresh copy of the shared one, or
    // the tint would be lost.
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->GetMaterial().color, (Color{1, 0, 0, 1}));
    // Switching the shared material (the net's two looks) shows at once.
    auto transparent = std::make_shared<Material>();
    transparent->blend = BlendMode::Transparent;
    b->GetComponent<MeshRenderer>()->SetSharedMaterial(transparent);
    RenderQueue q;
    Display::CollectScene(q, {540, 960});
    // The size is asserted before indexing; entry 1 is the second box created, the one given the
    // transparent material.
    ASSERT_EQ(q.meshes.size(), 2u);
    EXPECT_EQ(q.meshes[1].material.blend, BlendMode::Transparent);
}

// A faded renderer draws blended over what lies behind it (a figure in front
// of the ball), its own material untouched; fully faded, it draws nothing.
TEST_F(RenderComponentsTest, OpacityFadesOneRendererWithoutTouchingItsMaterial)
{
    // One row: the material's own blend and alpha, the renderer's opacity, and what the queue
    // should then hold. The last two fields are not read when nothing is drawn.
    struct Case {
        BlendMode blend;
        float alpha, opacity;
        bool drawn;
        BlendMode drawnBlend;
        float drawnAlpha;
    };
    // The drawn alpha is the material's alpha times the opacity, so 0.5 x 0.5 gives 0.25 and 0.8 x
    // 0.5 gives 0.4. Opaque and cutout become transparent once opacity drops below 1, while
    // additive keeps its own blend. A negative opacity counts as fully faded.
    const Case cases[] = {
        {BlendMode::Opaque, 1.0f, 1.0f, true, BlendMode::Opaque, 1.0f},
        {BlendMode::Opaque, 1.0f, 0.35f, true, BlendMode::Transparent, 0.35f},
        {BlendMode::Cutout, 1.0f, 0.5f, true, BlendMode::Transparent, 0.5f},
        {BlendMode::Transparent, 0.5f, 0.5f, true, BlendMode::Transparent, 0.25f},
        {BlendMode::Additive, 0.8f, 0.5f, true, BlendMode::Additive, 0.4f},
        {BlendMode::Opaque, 1.0f, 0.0f, false, BlendMode::Opaque, 0.0f},
        {BlendMode::Opaque, 1.0f, -1.0f, false, BlendMode::Opaque, 0.0f},
    };
    MakeCamera("Main Camera", "MainCamera");
    GameObject* box = MakeBox("Kicker", {0, 0, 5});
    auto* renderer = box->GetComponent<MeshRenderer>();
    for (const Case& c : cases) {
        Material& m = renderer->GetMaterial();
        m.blend = c.blend;
        m.color = {0.2f, 0.4f, 0.6f, c.alpha};
        renderer->opacity = c.opacity;
        RenderQueue q;
        Display::CollectScene(q, {540, 960});
        ASSERT_EQ(q.meshes.size(), c.drawn ? 1u : 0u) << "opacity " << c.opacity;
        // Read back after collecting, to show that the changed blend and alpha went into the
        // queue's copy and not into the renderer's material.
        EXPECT_EQ(renderer->GetMaterial().blend, c.blend);
        EXPECT_EQ(renderer->GetMaterial().color.a, c.alpha);
        if (!c.drawn) continue;
        EXPECT_EQ(q.meshes[0].material.blend, c.drawnBlend) << "opacity " << c.opacity;
        EXPECT_FLOAT_EQ(q.meshes[0].material.color.a, c.drawnAlpha) << "opacity " << c.opacity;
        // Green stays at 0.4: fading scales alpha alone and does not darken the colour.
        EXPECT_FLOAT_EQ(q.meshes[0].material.color.g, 0.4f);
    }
}

TEST_F(RenderComponentsTest, TrailFollowsTheObjectAndForgetsOldPoints)
{
    MakeCamera("Main Camera", "MainCamera");
    GameObject* ball = GameObject::Create("Ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    // Points live for a quarter second. Ten frames take about 0.17 s, so none expires in the loop;
    // the 30 still frames later take 0.5 s, longer than any of those points lasts.
    trail->time = 0.25f;
    for (int i = 0; i < 10; ++i) {
        // Moved before the frame runs, so each frame finds the ball in a new place and adds one
        // point. The last is at z = 9.
        ball->GetTransform().SetPosition({0, 0, i * 1.0f});
        _game.RunFrames(1);
    }
    // Ten frames at 60 a second are younger than a quarter second: all kept.
    EXPECT_EQ(trail->PointCount(), 10u);
    RenderQueue q;
    Display::CollectScene(q, {540, 960});
    ASSERT_EQ(q.polylines.size(), 1u);
    const auto& line = q.polylines[0];
    EXPECT_EQ(line.points.front(), glm::vec3(0, 0, 9)); // starts at the ball
    EXPECT_GT(line.widths.front(), line.widths.back()); // thins with age
    EXPECT_GT(line.colors.front().a, line.colors.back().a);

    _game.RunFrames(30); // standing still: the old points expire
    // One point may remain, at the place where the ball now rests.
    EXPECT_LE(trail->PointCount(), 1u);
    trail->Clear();
    Display::CollectScene(q, {540, 960});
    EXPECT_TRUE(q.polylines.empty());
}

TEST_F(RenderComponentsTest, ShadowFadesAsItsObjectRises)
{
    GameObject* ball = GameObject::Create("Ball");
    auto* shadow = ball->AddComponent<BlobShadow>();
    shadow->opacity = 0.6f;
    shadow->fadeHeight = 2.0f;
    struct Case {
        float height;
        float opacity; // < 0: no shadow at all
    };
    // Opacity falls in a straight line with height: 0.6 x (1 - 1/2) = 0.3 at height 1 with a fade
    // height of 2. At 2.5 the fade is complete and no shadow is queued, rather than one with zero
    // opacity.
    for (Case c : {Case{0.0f, 0.6f}, Case{1.0f, 0.3f}, Case{2.5f, -1.0f}}) {
        ball->GetTransform().SetPosition({1, c.height, 2});
        RenderQueue q;
        Display::CollectScene(q, {540, 960});
        if (c.opacity < 0) {
            EXPECT_TRUE(q.shadows.empty());
            continue;
        }
        ASSERT_EQ(q.shadows.size(), 1u);
        EXPECT_NEAR(q.shadows[0].opacity, c.opacity, 1e-5f);
        // The shadow takes x and z from the ball but stays on the ground at y = 0, whatever the
        // height.
        EXPECT_EQ(q.shadows[0].position, glm::vec3(1, 0, 2));
    }
}

TEST_F(RenderComponentsTest, CameraScreenPointsCountFromTheBottomLeft)
{
    GameObject* cam = MakeCamera("Main Camera", "MainCamera");
    cam->GetTransform().SetPosition({0, 1, -10});
    Camera* camera = cam->GetComponent<Camera>();
    // A point straight ahead lands in the middle of the 540 x 960 window, at 270, 480. The third
    // component is the distance in front of the camera, here 10.
    glm::vec3 centre = camera->WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(centre.x, 270.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    glm::vec3 high = camera->WorldToScreenPoint({0, 3, 0});
    EXPECT_GT(high.y, 480.0f); // higher in the world, higher on screen
    Ray ray = camera->ScreenPointToRay({high.x, high.y});
    // Solves origin.z + t * direction.z = 0 for t, the point where the ray crosses the plane z = 0
    // that the projected point lay in. Getting y = 3 back shows that the two conversions undo each
    // other.
    glm::vec3 hit = ray.GetPoint((0.0f - ray.origin.z) / ray.direction.z);
    EXPECT_NEAR(hit.y, 3.0f, 1e-3f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 1, -20}).z, 0.0f); // behind
}

TEST_F(RenderComponentsTest, DisplayPumpsEventsResizesAndQuits)
{
    std::vector<InputEventType> seen;
    // The listener captures the local vector by reference, so it must be removed through this id
    // before the vector goes out of scope.
    int id = _display.AddEventListener([&](const InputEvent& e) { seen.push_back(e.type); });
    _window.Push(InputEvent::Pointer(InputEventType::PointerDown, {5, 5}));
    _window.Resize({720, 1280});
    _game.RunFrames(1);
    // One frame delivers both waiting events in the order they were queued, and the resize has
    // reached Screen and the canvas by the time the frame ends.
    EXPECT_EQ(seen, (std::vector<InputEventType>{InputEventType::PointerDown, InputEventType::WindowResized}));
    EXPECT_EQ(Screen::Size(), glm::ivec2(720, 1280));
    // The canvas scale here is the new width over a reference width of 1080: 720 / 1080 = 0.667.
    EXPECT_NEAR(_display.Canvas().scale, 720.0f / 1080.0f, 1e-5f);
    EXPECT_EQ(_display.FrameEvents().size(), 2u);

    _display.RemoveEventListener(id);
    _window.Push(InputEvent::Of(InputEventType::Quit));
    _game.RunFrames(1);
    // Still two: the listener was removed before the quit event arrived, yet the display itself
    // acted on it.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(_game.GetEngine().IsQuitRequested());
    EXPECT_FALSE(_display.SaveScreenshot("/tmp/never.png")); // headless: no pixels
    // The screen size is static state that outlives the fixture, so it is put back to the
    // fixture's window size for tests that run later in the same process.
    Screen::SetSize({540, 960});
}

} // namespace

// The touch surface of a gesture screen: swipes page the league schedule
// wherever on the screen they start (also on its buttons), only when longer
// than 50 window pixels, and never when the press lands on something above
// the screen (a dialog, the input blocker).
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiSystem.h"
#include "match/MatchTouchInputHost.h"
#include "shell/TouchSurface.h"
#include "support/HeadlessGame.h"

#include "engine/physics/PhysicsSystem.h"
#include "match/ShootController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using App::Stadium::TouchInputHost;

class TouchSurfaceTest : public ::testing::Test {
protected:
    TouchSurfaceTest()
    {
        engine::Canvas::SetSize(engine::Canvas::REFERENCE_RESOLUTION);
        engine::Screen::SetSize({540, 960}); // half the canvas: 2 canvas units per pixel
        engine::GameObject* canvasRoot = engine::GameObject::CreateUI("Screens");
        canvasRoot->AddComponent<engine::Canvas>();
        screen = engine::GameObject::CreateUI("RRScheduleSM", canvasRoot);
        screen->GetRectTransform()->StretchToParent();
        engine::UiNode("NextBtn").Size(400, 200).Image(engine::Color::White()).Add<engine::Button>().Out(button).Build(screen);
        button->onClick.AddListener([this] { ++clicks; });
        App::TouchSurface::AddTo(screen, false);

        host.ScreenOf = [] { return TouchInputHost::Screen::RRSchedule; };
        host.NextRound = [this] { ++next; };
        host.PreviousRound = [this] { ++previous; };
        TouchInputHost::SetCurrent(&host);
    }
    ~TouchSurfaceTest() override { TouchInputHost::SetCurrent(nullptr); }

    // A straight swipe in canvas units, in a few moves.
    void Swipe(glm::vec2 from, glm::vec2 delta)
    {
        engine::EventSystem& events = ui.Events();
        events.PointerDown(from);
        for (int i = 1; i <= 4; ++i)
            events.PointerMove(from + delta * (static_cast<float>(i) / 4.f));
        events.PointerUp(from + delta);
    }

    testing_support::HeadlessGame game;
    engine::UiSystem ui{game.GetEngine()};
    engine::GameObject* screen = nullptr;
    engine::Button* button = nullptr;
    App::Stadium::MatchTouchInputHost host;
    int next = 0;
    int previous = 0;
    int clicks = 0;
};

TEST_F(TouchSurfaceTest, LongSideSwipesPageTheRoundsFromAnywhereOnTheScreen)
{
    Swipe({800, 1500}, {-300, 0}); // left: the next round
    Swipe({800, 1500}, {300, 10}); // right: the previous one
    Swipe({540, 960}, {-300, 0});  // starting on the button: still a swipe, no click
    EXPECT_EQ(next, 2);
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(clicks, 0);
    Swipe({800, 1500}, {0, -400}); // up pages nothing
    EXPECT_EQ(next + previous, 3);
}

TEST_F(TouchSurfaceTest, OnlySwipesOfMoreThanFiftyWindowPixelsPage)
{
    Swipe({800, 1500}, {-100, 0}); // 50 pixels
    EXPECT_EQ(next, 0);
    Swipe({800, 1500}, {-102, 0}); // 51 pixels
    EXPECT_EQ(next, 1);
}

TEST_F(TouchSurfaceTest, PressesOnWhatCoversTheScreenAreNoGestures)
{
    engine::GameObject* overlay = engine::GameObject::CreateUI("GUI");
    overlay->AddComponent<engine::Canvas>()->sortingOrder = 10;
    engine::GameObject* dialog = engine::UiNode("Dialog").Size(800, 800).Image(engine::Color::White()).Build(overlay);
    Swipe({540, 960}, {-300, 0});
    EXPECT_EQ(next, 0);
    Swipe({540, 1700}, {-300, 0}); // beside the dialog
    EXPECT_EQ(next, 1);
    engine::Destroy(dialog);
    game.RunFrames(1);
    Swipe({540, 960}, {-300, 0});
    EXPECT_EQ(next, 2);
}

// On the match the surface hands presses to the shot controller in the
// camera's convention (pixels, y up from the bottom).
struct ShotHost final : TouchInputHost {
    std::vector<glm::vec3> shots;
    Screen CurrentScreen() const override { return Screen::Match; }
    bool HasMatch() const override { return true; }
    MatchState CurrentMatchState() const override { return MatchState::Shooter; }
    void ShootByUser(const glm::vec3& p, float) override { shots.push_back(p); }
    void Catch(engine::Collider*, bool) override {}
    bool GoNextRound() override { return false; }
    bool GoPreviousRound() override { return false; }
};

TEST_F(TouchSurfaceTest, OnTheMatchAPressOnTheBallAndADragUpShoots)
{
    engine::GameObject* match = engine::GameObject::CreateUI("MatchState", screen->Parent());
    match->GetRectTransform()->StretchToParent();
    App::TouchSurface::AddTo(match, true);
    auto* shoot = match->GetComponent<App::Stadium::ShootController>();
    ASSERT_NE(shoot, nullptr);
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->SetTag("Ball");
    std::vector<glm::vec2> rays;
    shoot->CastRay = [&](glm::vec2 p) -> std::optional<engine::PhysicsHit> {
        rays.push_back(p);
        engine::PhysicsHit hit;
        hit.gameObject = ball;
        hit.point = {p.x, p.y, 0.f};
        return hit;
    };
    ShotHost shots;
    TouchInputHost::SetCurrent(&shots);
    Swipe({540, 1800}, {0, -800}); // canvas: from near the bottom, 400 window pixels up
    ASSERT_GE(rays.size(), 2u);
    EXPECT_EQ(rays.front(), glm::vec2(270, 60)); // (540, 1800) on the canvas, 960 high
    EXPECT_EQ(rays.back(), glm::vec2(270, 460));
    ASSERT_EQ(shots.shots.size(), 1u);
    EXPECT_EQ(shots.shots[0], glm::vec3(270, 460, 0));
}

} // namespace

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "match/MainCameraLoader.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using App::Stadium::MainCameraLoader;

TEST(MainCameraLoaderTest, CutsAtZeroAndTweensForTheDefaultSecond)
{
    testing_support::LogCapture capture;
    testing_support::HeadlessGame game;
    MainCameraLoader* cam = MainCameraLoader::Build();
    EXPECT_EQ(cam->GetTransform().Position(), cam->GetViews().defaultPos);

    cam->StartCoroutine(cam->IEMoveToKeeperPos(0.0f));
    game.RunFrames(1);
    EXPECT_NEAR(glm::distance(cam->GetTransform().Position(), cam->GetViews().keeperPos), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cam->MainCamera->fieldOfView, cam->GetViews().keeperFOV);
    EXPECT_FALSE(cam->IsMoving());

    cam->StartCoroutine(cam->IEMoveToKickerPos());
    game.Advance(0.5);
    EXPECT_TRUE(cam->IsMoving());
    const glm::vec3 half = cam->GetTransform().Position();
    EXPECT_GT(glm::distance(half, cam->GetViews().kickerPos), 0.1f);
    EXPECT_GT(glm::distance(half, cam->GetViews().keeperPos), 0.1f);
    game.Advance(0.6);
    EXPECT_FALSE(cam->IsMoving());
    EXPECT_NEAR(glm::distance(cam->GetTransform().Position(), cam->GetViews().kickerPos), 0.0f, 1e-3f);
    EXPECT_NEAR(cam->MainCamera->fieldOfView, cam->KickerFovFor(engine::Screen::Aspect()), 1e-3f);
    EXPECT_GE(cam->MainCamera->fieldOfView, cam->GetViews().kickerFOV);
    // Looking at the goal again: forward points along +z.
    EXPECT_GT(cam->GetTransform().Forward().z, 0.9f);
}

// The goal mouth's corners (posts at +-3.66, bar at 2.44) on a screen of the
// given shape, from the kicker view as the game sets it: every one inside the
// picture with a margin, on phones in portrait and on wider shapes too.
TEST(MainCameraLoaderTest, TheKickerViewHoldsTheWholeGoalMouthOnEveryScreenShape)
{
    testing_support::LogCapture capture;
    testing_support::HeadlessGame game;
    MainCameraLoader* cam = MainCameraLoader::Build();
    MainCameraLoader::Views views = cam->GetViews();
    views.kickerRot = {10.0f, 0.0f, 0.0f};
    views.kickerFOV = 52.0f;
    cam->SetViews(std::move(views));
    const glm::ivec2 before = engine::Screen::Size();
    struct Shape {
        glm::ivec2 size;
        const char* name;
    };
    for (const Shape& shape : {Shape{{1080, 1920}, "9:16"}, Shape{{1080, 2340}, "9:19.5"}, Shape{{1080, 1998}, "9:18.5"},
                               Shape{{1536, 2048}, "3:4"}, Shape{{1920, 1080}, "16:9"}}) {
        SCOPED_TRACE(shape.name);
        engine::Screen::SetSize(shape.size);
        cam->StartCoroutine(cam->IEMoveToKickerPos(0.0f));
        game.RunFrames(1);
        const glm::vec2 size(shape.size);
        for (float x : {-3.66f, 3.66f})
            for (float y : {0.0f, 2.44f}) {
                const glm::vec3 p = cam->MainCamera->WorldToScreenPoint({x, y, 0.0f});
                EXPECT_GT(p.z, 0.0f);
                EXPECT_GT(p.x, size.x * 0.04f) << x << ", " << y;
                EXPECT_LT(p.x, size.x * 0.96f) << x << ", " << y;
                EXPECT_GT(p.y, size.y * 0.04f) << x << ", " << y;
                EXPECT_LT(p.y, size.y * 0.88f) << x << ", " << y << " (under the score bar)";
            }
        // Where the screen is wide enough, the authored view stays as it is.
        if (shape.size.x > shape.size.y) {
            EXPECT_FLOAT_EQ(cam->MainCamera->fieldOfView, cam->GetViews().kickerFOV);
        }
    }
    // A window that changes shape under the kicker view is framed again.
    engine::Screen::SetSize({1080, 2340});
    game.RunFrames(1);
    EXPECT_NEAR(cam->MainCamera->fieldOfView, cam->KickerFovFor(1080.0f / 2340.0f), 1e-3f);
    engine::Screen::SetSize(before);
}

} // namespace

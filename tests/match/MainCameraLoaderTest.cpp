#include "engine/render/Camera.h"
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
    EXPECT_EQ(cam->GetTransform().Position(), cam->_defaultPos);

    cam->StartCoroutine(cam->IEMoveToKeeperPos(0.0f));
    game.RunFrames(1);
    EXPECT_NEAR(glm::distance(cam->GetTransform().Position(), cam->_keeperPos), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cam->MainCamera->fieldOfView, cam->_keeperFOV);
    EXPECT_FALSE(cam->IsMoving());

    cam->StartCoroutine(cam->IEMoveToKickerPos());
    game.Advance(0.5);
    EXPECT_TRUE(cam->IsMoving());
    const glm::vec3 half = cam->GetTransform().Position();
    EXPECT_GT(glm::distance(half, cam->_kickerPos), 0.1f);
    EXPECT_GT(glm::distance(half, cam->_keeperPos), 0.1f);
    game.Advance(0.6);
    EXPECT_FALSE(cam->IsMoving());
    EXPECT_NEAR(glm::distance(cam->GetTransform().Position(), cam->_kickerPos), 0.0f, 1e-3f);
    EXPECT_NEAR(cam->MainCamera->fieldOfView, cam->_kickerFOV, 1e-3f);
    // Looking at the goal again: forward points along +z.
    EXPECT_GT(cam->GetTransform().Forward().z, 0.9f);
}

} // namespace

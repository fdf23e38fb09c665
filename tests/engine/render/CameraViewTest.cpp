// Camera convention (looks along +z, +x on the right) and projections.
#include "engine/render/CameraView.h"
#include "engine/render/CanvasScaler.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

using namespace engine;

TEST(CameraView, LooksAlongZWithXToTheRight)
{
    CameraView cam;
    cam.position = {0, 1, -10};
    cam.aspect = 1.0f;
    const glm::vec2 size(100, 100);
    // The point shares the camera's x and y, so it lies on the view axis and must land in the
    // middle of the 100 by 100 screen whatever the field of view.
    auto centre = cam.WorldToScreen({0, 1, 0}, size);
    auto right = cam.WorldToScreen({2, 1, 0}, size);
    auto up = cam.WorldToScreen({0, 3, 0}, size);
    ASSERT_TRUE(centre && right && up);
    EXPECT_NEAR(centre->x, 50.0f, 1e-3f);
    EXPECT_NEAR(centre->y, 50.0f, 1e-3f);
    EXPECT_GT(right->x, 50.0f);
    // Screen y grows downwards, so a point higher in the world gets a smaller y.
    EXPECT_LT(up->y, 50.0f);
    // A point behind the camera gives no result; the perspective divide alone would mirror it onto
    // the screen.
    EXPECT_FALSE(cam.WorldToScreen({0, 1, -20}, size)); // behind
}

TEST(CameraView, EulerAnglesFollowTheStadiumConvention)
{
    // Positive x tilts the view down; 180 degrees about y turns it round.
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    // The last row combines both turns: a tilt of 41 degrees gives y = -sin 41 = -0.656 and leaves
    // cos 41 = 0.755 along z, which the half turn about y makes negative.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{90, 0, 0}, {0, -1, 0}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, 180, 0}, {0, 0, -1}},
        {{41, 180, 0}, {0, -0.656f, -0.755f}},
    };
    for (const auto& c : cases) {
        CameraView cam;
        cam.rotation = EulerDegrees(c.euler);
        glm::vec3 f = cam.Forward();
        EXPECT_NEAR(f.x, c.forward.x, 1e-3f);
        EXPECT_NEAR(f.y, c.forward.y, 1e-3f);
        EXPECT_NEAR(f.z, c.forward.z, 1e-3f);
    }
}

// Projecting a point and casting a ray back through the resulting pixel must undo each other, here
// with a tilted camera and a portrait screen, so a swapped axis or a wrong aspect shows up.
TEST(CameraView, ScreenRayPassesThroughTheProjectedPoint)
{
    CameraView cam;
    cam.position = {0, 1.7f, -13.5f};
    cam.rotation = EulerDegrees({6, 0, 0});
    cam.fieldOfView = 48;
    // The aspect is set by hand and has to match the size passed to both calls below.
    cam.aspect = 720.0f / 1280.0f;
    const glm::vec2 size(720, 1280);
    const glm::vec3 target(2.5f, 1.8f, 0.0f);
    auto screen = cam.WorldToScreen(target, size);
    ASSERT_TRUE(screen);
    auto ray = cam.ScreenPointToRay(*screen, size);
    // Closest approach of the ray to the target.
    glm::vec3 toTarget = target - ray.origin;
    // The dot product is the distance along the ray only if the direction has unit length, so a
    // ray that is not normalised fails here too.
    glm::vec3 closest = ray.origin + ray.direction * glm::dot(toTarget, ray.direction);
    EXPECT_LT(glm::length(closest - target), 1e-3f);
}

TEST(CanvasScaler, KeepsTheReferenceVisibleAndGrowsTheOtherWay)
{
    struct Case {
        glm::vec2 window;
        float scale;
        glm::vec2 canvas;
    };
    // The scale is the smaller of width / 1080 and height / 1920, and the canvas is the window
    // divided by it. For 960 by 960 that is min(0.89, 0.5) = 0.5, giving 1920 by 1920.
    const Case cases[] = {
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{720, 1280}, 2.0f / 3.0f, {1080, 1920}},
        {{960, 960}, 0.5f, {1920, 1920}},   // square: wider canvas
        {{540, 1200}, 0.5f, {1080, 2400}},  // tall phone: taller canvas
    };
    for (const auto& c : cases) {
        CanvasScale s = ComputeCanvasScale(c.window);
        EXPECT_NEAR(s.scale, c.scale, 1e-5f);
        EXPECT_NEAR(s.canvasSize.x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(s.canvasSize.y, c.canvas.y, 1e-2f);
        // The window's far corner maps to the full canvas height, so y runs the same way in both;
        // a flipped axis would give 0.
        EXPECT_NEAR(s.WindowToCanvas(c.window).y, c.canvas.y, 1e-2f);
    }
    // A window of zero size (minimised) still gives a usable scale.
    CanvasScale zero = ComputeCanvasScale({0, 0});
    // Canvas sizes come from dividing by the scale, so a scale of zero would spoil every size
    // derived from it.
    EXPECT_GT(zero.scale, 0.0f);
}

} // namespace

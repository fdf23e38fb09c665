// A display told not to draw still presents every frame but gives the
// renderer nothing: the headless game's frames cost no drawing.
#include "engine/display/Display.h"
#include "engine/platform/NullWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(DisplayDrawing, OffPresentsFramesWithoutDrawingAndOnDrawsAgain)
{
    testing_support::HeadlessGame game;
    NullWindow window({540, 960});
    auto renderer = window.CreateRenderer();
    // The cast is unchecked and relies on the null window making a NullRenderer, whose counters
    // tell drawn frames from presented ones.
    auto& counting = static_cast<NullRenderer&>(*renderer);
    Display display(game.GetEngine(), window, *renderer);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    GameObject* box = GameObject::Create("Box");
    // Placed in front of the camera, which is left at its default place, so that the box counts as
    // a drawn mesh once drawing is on.
    box->GetTransform().SetPosition({0, 0, 5});
    box->AddComponent<MeshFilter>(MeshFactory::Box());
    box->AddComponent<MeshRenderer>();

    display.SetDrawing(false);
    game.RunFrames(3);
    // Presenting goes on at one per frame while the renderer's own count stays at zero.
    EXPECT_EQ(display.FramesPresented(), 3);
    EXPECT_EQ(counting.FramesDrawn(), 0);

    display.SetDrawing(true);
    game.RunFrames(1);
    // One, not four: the three frames passed over are not made up for later.
    EXPECT_EQ(counting.FramesDrawn(), 1);
    EXPECT_EQ(counting.LastFrameStats().meshes, 1);
}

} // namespace

// With painting off the UI still lays out (pointer hits and automation read
// the rects) but builds no draw list.
#include "UiFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiNode.h"

namespace {

using namespace engine;
using UiPaintingTest = ui_test::UiFixture;

TEST_F(UiPaintingTest, OffKeepsLayoutButDrawsNothing)
{
    GameObject* panel = nullptr;
    UiNode("Panel").Size(400, 200).Out(panel).Build(root);
    panel->AddComponent<Image>();

    ui.SetPainting(false);
    game.RunFrames(1);
    EXPECT_TRUE(ui.DrawList().Commands().empty());
    const UiRect rect = canvas->ScreenRect(*panel);
    EXPECT_FLOAT_EQ(rect.width, 400.f);
    EXPECT_FLOAT_EQ(rect.x, 340.f);

    ui.SetPainting(true);
    game.RunFrames(1);
    EXPECT_FALSE(ui.DrawList().Commands().empty());
}

} // namespace

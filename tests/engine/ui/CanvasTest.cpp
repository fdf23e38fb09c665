/*
 * Builds small object trees under the fixture's root with UiNode, then compares what the canvas
 * lays out and paints with numbers worked out by hand. Offsets go in from the anchors with y up,
 * while screen rects come out from the top left with y down, so a negative Pos lands lower.
 * Geometry tests ask the canvas for rects, and the layout group test first runs the layout.
 * Painting tests read the draw list after a rebuild or a frame. The canvas is 1080 by 1920 units
 * until a test changes the window.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

namespace {

using namespace engine;
using ui_test::UiFixture;

using CanvasTest = UiFixture;

void ExpectRect(const UiRect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(CanvasTest, RectsFollowAnchorsPivotAndParentsInTopDownUnits)
{
    GameObject* bar = nullptr;
    GameObject* button = nullptr;
    // The strip's middle is at y 100, so a child 100 high that is anchored and pivoted at the left
    // middle starts at 100 - 50 = 50. Its x is simply the offset of 40.
    UiNode("Top").TopStrip(0, 200).Out(bar)
        .Child(UiNode("Back").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Pos(40, 0).Size(120, 100).Out(button))
        .Build(root);
    ExpectRect(canvas->ScreenRect(*bar), 0, 0, 1080, 200);
    ExpectRect(canvas->ScreenRect(*button), 40, 50, 120, 100);

    // x is (1080 - 900) / 2 = 90. The offset of -100 moves the centre down from 960 to 1060, and
    // half the height above that gives y 760.
    GameObject* centered = UiNode("Window").Size(900, 600).Pos(0, -100).Build(root);
    ExpectRect(canvas->ScreenRect(*centered), 90, 760, 900, 600);
}

// A template can fill a struct of handles: each reads what was built, and
// empties once that object is gone.
TEST_F(CanvasTest, OutFillsHandlesThatEmptyWhenTheObjectGoes)
{
    struct Parts {
        Ref<GameObject> row;
        Ref<Text> label;
        Ref<Image> missing; // the node has no Image
    } parts;
    // Out picks the component by the handle's type. Asking for one the node lacks leaves that
    // handle empty and does not stop the build.
    UiNode("Row").Size(0, 100).Out(parts.row).Out(parts.missing)
        .Child(UiNode("Label").Label("hi", 40, Color::White()).Out(parts.label))
        .Build(root);
    ASSERT_TRUE(parts.row && parts.label);
    EXPECT_EQ(parts.row->Name(), "Row");
    EXPECT_EQ(parts.label->GetGameObject()->Parent(), parts.row.Get());
    EXPECT_FALSE(parts.missing);

    // The row alone is destroyed, and the label goes with it as its child. The handles are read
    // after a frame has run.
    Destroy(parts.row.Get());
    game.RunFrames(1);
    EXPECT_FALSE(parts.row);
    EXPECT_FALSE(parts.label);
}

TEST_F(CanvasTest, WindowShapeWidensTheCanvasKeepingTheReferenceVisible)
{
    // The expected scale is the smaller of width / 1080 and height / 1920, and the canvas is the
    // window divided by it. For the tablet that is min(1.422, 1.067), so 1536 / 1.067 = 1440 units
    // of width and the full 1920 of height.
    struct Case { glm::vec2 window; glm::vec2 canvas; float scale; };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 1.f},
        {{720, 1280}, {1080, 1920}, 720.f / 1080.f},
        {{1536, 2048}, {1440, 1920}, 2048.f / 1920.f}, // 3:4 tablet
        {{1080, 2400}, {1080, 2400}, 1.f},             // tall phone
    };
    for (const Case& c : cases) {
        Canvas::SetWindowSize(c.window);
        EXPECT_NEAR(Canvas::Size().x, c.canvas.x, 0.01f) << c.window.x;
        EXPECT_NEAR(Canvas::Size().y, c.canvas.y, 0.01f) << c.window.x;
        EXPECT_NEAR(Canvas::Scale(), c.scale, 1e-4f);
    }
    GameObject* full = UiNode("Cover").Stretch().Build(root);
    // The loop ended on the tall phone, so the tablet size is set again. The node was built before
    // this change, so its rect must follow the new canvas size.
    Canvas::SetWindowSize({1536, 2048});
    ExpectRect(canvas->ScreenRect(*full), 0, 0, 1440, 1920);
}

TEST_F(CanvasTest, PaintsInHierarchyOrderWithGroupAlphaAndClips)
{
    const Color red{1, 0, 0, 1};
    UiNode("Back").Stretch().Image(red)
        .Child(UiNode("List").Size(400, 400).Image(Color::White(), 24).Add<RectMask>()
                   .Child(UiNode("Row").Size(380, 100).Label("<color=#00FF00>5</color> pts", 40, Color::White())))
        .Child(UiNode("Faded").Size(10, 10).Image(Color::White()).With<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; }))
        .Child(UiNode("Hidden").Size(10, 10).Image(Color::White()).Active(false))
        .Child(UiNode("Invisible").Size(10, 10).Image(Color::Clear()))
        .Build(root);
    // Six commands are expected: the red back, the list's plate, a clip push, the row's text, the
    // clip pop and the faded square. The mask's own image comes before its clip, so the clip
    // bounds the children and not the plate. The inactive and the fully clear nodes add nothing.
    ui.Rebuild();
    const auto& cmds = ui.DrawList().Commands();
    // This stops the test on a wrong count, because the lines below index the commands directly.
    ASSERT_EQ(cmds.size(), 6u);
    EXPECT_EQ(cmds[0].type, UiCommandType::Rect);
    EXPECT_EQ(cmds[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(cmds[1].type, UiCommandType::Rect);
    EXPECT_FLOAT_EQ(cmds[1].cornerRadius, 24.f);
    EXPECT_EQ(cmds[2].type, UiCommandType::PushClip);
    ExpectRect(cmds[2].rect, 340, 760, 400, 400);
    ASSERT_EQ(cmds[3].type, UiCommandType::Text);
    // The colour tag splits the label in two: "5" takes the tag's green, and the rest follows as a
    // span of its own.
    ASSERT_EQ(cmds[3].spans.size(), 2u);
    EXPECT_EQ(cmds[3].spans[0].text, "5");
    EXPECT_EQ(cmds[3].spans[0].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(cmds[3].spans[1].text, " pts");
    EXPECT_EQ(cmds[4].type, UiCommandType::PopClip);
    EXPECT_FLOAT_EQ(cmds[5].color.a, 0.5f);
}

TEST_F(CanvasTest, DrawListIsRebuiltEveryFrame)
{
    GameObject* panel = UiNode("Panel").Size(10, 10).Image(Color::White()).Build(root);
    game.RunFrames(1);
    EXPECT_EQ(ui.DrawList().Commands().size(), 1u);
    panel->SetActive(false);
    game.RunFrames(1);
    EXPECT_TRUE(ui.DrawList().Empty());
}

TEST_F(CanvasTest, VerticalLayoutStacksRowsAndFitsItsHeight)
{
    GameObject* list = nullptr;
    std::vector<GameObject*> rows(3);
    // The list starts with no height and hangs from its top edge by anchor and pivot, so fitting
    // the content makes it grow downwards and the first row stays put.
    UiNode("List").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 0).Out(list)
        .With<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
            g.padding = {20, 20, 10, 30};
            g.spacing = 8;
            g.fitContentHeight = true;
        })
        .Child(UiNode("A").Size(0, 100).Out(rows[0]))
        .Child(UiNode("B").Size(0, 10).With<LayoutElement>([](LayoutElement& e) { e.preferredHeight = 150; }).Out(rows[1]))
        .Child(UiNode("Off").Size(0, 500).Active(false))
        .Child(UiNode("Deco").Size(50, 50).With<LayoutElement>([](LayoutElement& e) { e.ignoreLayout = true; }))
        .Child(UiNode("C").Size(0, 60).Out(rows[2]))
        .Build(root);
    canvas->UpdateLayout();
    // Rows take the width less the side padding, 1080 - 20 - 20 = 1040. Their tops run 10, then 10
    // + 100 + 8 = 118, then 118 + 150 + 8 = 276. B counts with its preferred 150 instead of its
    // size of 10, while the inactive and the ignored child take neither height nor spacing.
    ExpectRect(canvas->ScreenRect(*rows[0]), 20, 10, 1040, 100);
    ExpectRect(canvas->ScreenRect(*rows[1]), 20, 118, 1040, 150);
    ExpectRect(canvas->ScreenRect(*rows[2]), 20, 276, 1040, 60);
    EXPECT_FLOAT_EQ(canvas->ScreenRect(*list).height, 10 + 100 + 8 + 150 + 8 + 60 + 30);
}

TEST_F(CanvasTest, TextMeasuresWithTheFallbackFonts)
{
    Text* label = nullptr;
    UiNode("L").Size(300, 100).Label("<color=red>ab</color>cd", 50, Color::White()).Out(label).Build(root);
    EXPECT_EQ(label->VisibleText(), "abcd");
    const glm::vec2 one = label->PreferredSize();
    EXPECT_GT(one.x, 0.f);
    label->SetText("abcd abcd abcd abcd");
    // The limit has room for one "abcd" but not for two with a space, so the text must wrap.
    // Comparing with the measured single line keeps the test free of exact glyph sizes.
    const glm::vec2 wrapped = label->PreferredSize(one.x * 1.5f);
    EXPECT_GT(wrapped.y, one.y * 1.5f);
}

} // namespace

namespace {

using namespace engine;
using ScaledCanvasTest = ui_test::UiFixture;

TEST_F(ScaledCanvasTest, ScaleGrowsAnObjectAndItsChildrenAboutThePivot)
{
    GameObject* child = nullptr;
    GameObject* window = UiNode("Window").Size(200, 100)
        .Child(UiNode("Inner").Stretch(10, 10, 10, 10).Out(child)).Build(root);
    window->GetTransform().SetLocalScale({1.5f, 1.5f, 1.f});
    // The centre stays at (540, 960) while the size becomes 300 by 150, so the corner moves to 540
    // - 150 = 390 and 960 - 75 = 885.
    const UiRect r = canvas->ScreenRect(*window);
    EXPECT_FLOAT_EQ(r.width, 300.f);
    EXPECT_FLOAT_EQ(r.x, 390.f);
    EXPECT_FLOAT_EQ(r.y, 885.f);
    // The expected width is the scaled 300 less the two insets of 10, which are not scaled
    // themselves.
    EXPECT_FLOAT_EQ(canvas->ScreenRect(*child).width, 280.f);
}

} // namespace

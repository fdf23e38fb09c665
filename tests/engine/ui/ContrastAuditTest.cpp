// The contrast audit of labels: which images make a label's ground, how
// translucent ones and group alphas lay over each other and over the
// backdrop, the worst point and the worst span count, and which labels are
// not judged (hidden, empty, scrolled out of view).
#include "UiFixture.h"

#include "engine/core/ColorScience.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContrastAudit.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

#include <map>
#include <string>

namespace {

using namespace engine;

constexpr Color ROW{0.12f, 0.30f, 0.62f, 1.f};
constexpr Color ORANGE{1.f, 0.55f, 0.10f, 1.f};
constexpr Color BACKDROP{0.60f, 0.78f, 0.95f, 1.f};

class ContrastAuditTest : public ui_test::UiFixture {
protected:
    std::map<std::string, TextContrast> Audit(const Color& backdrop = BACKDROP)
    {
        std::map<std::string, TextContrast> byName;
        for (TextContrast& t : AuditTextContrast(backdrop))
            byName[t.text->GetGameObject()->Name()] = t;
        return byName;
    }
};

TEST_F(ContrastAuditTest, GroundsAreTheImagesBelowLaidOverTheBackdrop)
{
    UiNode("Screen").Stretch().Children({
        UiNode("Row").Pos(0, 600).Size(800, 100).Image(ROW).Child(UiNode("OnRow").Stretch().Label("Wales", 40, Color::White())),
        UiNode("Bare").Pos(0, 300).Size(800, 100).Label("Sky", 40, ORANGE),
        UiNode("Veil").Pos(0, 0).Size(800, 100).Image({0.f, 0.f, 0.f, 0.5f})
            .Child(UiNode("OnVeil").Stretch().Label("Half", 40, Color::White())),
        UiNode("Faded").Pos(0, -300).Size(800, 100).With<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; })
            .Image(ROW).Child(UiNode("OnFaded").Stretch().Label("Ghost", 40, Color::White())),
        UiNode("Rich").Pos(0, -600).Size(800, 100).Image(ROW)
            .Child(UiNode("Spans").Stretch().Label("<color=#ff8c1a>Wales</color> 3", 40, Color::White())),
        // A picture is no ground: the label is judged on what lies under the picture.
        UiNode("Flag").Pos(0, 800).Size(800, 100).Image(Color::White()).Then([](GameObject& go) {
            go.GetComponent<Image>()->SetSprite("Textures/Flags/GER");
        }).Child(UiNode("OnFlag").Stretch().Label("GER", 40, Color::White())),
    }).Build(root);

    auto audit = Audit();
    ASSERT_EQ(audit.size(), 6u);
    struct Case {
        const char* name;
        Color text, ground;
    };
    const Color veil = Over({0.f, 0.f, 0.f, 0.5f}, BACKDROP);
    const Color faded = Over({ROW.r, ROW.g, ROW.b, 0.5f}, BACKDROP);
    const Case cases[] = {
        {"OnRow", Color::White(), ROW},
        {"Bare", ORANGE, BACKDROP},
        {"OnVeil", Color::White(), veil},
        {"OnFaded", Over({1.f, 1.f, 1.f, 0.5f}, faded), faded}, // the group fades the label too
        {"Spans", {1.f, 0x8c / 255.f, 0x1a / 255.f, 1.f}, ROW}, // the orange span reads worse than the white one
        {"OnFlag", Color::White(), BACKDROP},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(audit.count(c.name)) << c.name;
        const TextContrast& t = audit[c.name];
        EXPECT_NEAR(t.ground.r, c.ground.r, 1e-4) << c.name;
        EXPECT_NEAR(t.ground.g, c.ground.g, 1e-4) << c.name;
        EXPECT_NEAR(t.ground.b, c.ground.b, 1e-4) << c.name;
        EXPECT_NEAR(t.ratio, ContrastRatio(c.text, c.ground), 1e-3) << c.name;
    }
    EXPECT_EQ(audit["Spans"].visible, "Wales 3");
    EXPECT_EQ(audit["OnRow"].path, "Canvas/Screen/Row/OnRow");
}

TEST_F(ContrastAuditTest, TheWorstPartOfALabelCounts)
{
    // A left-aligned label on a plate shorter than the words: its end lies on the backdrop.
    UiNode("Plate").Pos(-200, 0).Size(300, 100).Image(ROW)
        .Child(UiNode("Long").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size(900, 0)
                   .Label("A long title that runs off", 60, Color::White(), TextAlign::MiddleLeft))
        .Build(root);
    auto audit = Audit(Color::White());
    ASSERT_TRUE(audit.count("Long"));
    EXPECT_NEAR(audit["Long"].ratio, 1.0, 1e-6) << "white on the white backdrop beyond the plate";
    // A centred short label on a wide rect is judged on its glyphs, not the rect's empty ends.
    GameObject* plate = UiNode("Wide").Pos(0, 500).Size(1000, 100).Children({
        UiNode("Pad").Size(400, 100).Image(ROW),
        UiNode("Short").Stretch().Label("Go", 60, Color::White()),
    }).Build(root);
    ASSERT_NE(plate, nullptr);
    audit = Audit(Color::White());
    ASSERT_TRUE(audit.count("Short"));
    EXPECT_NEAR(audit["Short"].ratio, ContrastRatio(Color::White(), ROW), 1e-3);
}

TEST_F(ContrastAuditTest, OnlyLabelsAReaderSeesAreJudged)
{
    UiNode("Screen").Stretch().Children({
        UiNode("Hidden").Size(400, 100).Label("Hidden", 40, Color::White()).Active(false),
        UiNode("Empty").Size(400, 100).Label(" ", 40, Color::White()),
        UiNode("Clear").Size(400, 100).Label("Clear", 40, Color::Clear()),
        UiNode("List").Pos(0, 400).Size(400, 100).Add<RectMask>().Children({
            UiNode("Inside").Size(400, 100).Label("Inside", 40, Color::White()),
            UiNode("Outside").Pos(0, 600).Size(400, 100).Label("Outside", 40, Color::White()),
        }),
        // Painted after the label, so over it: no ground of it.
        UiNode("Under").Pos(0, -400).Size(400, 100).Label("Under", 40, Color::White()),
        UiNode("Cover").Pos(0, -400).Size(400, 100).Image(Color::Black()),
    }).Build(root);
    auto audit = Audit(Color::White());
    EXPECT_EQ(audit.size(), 2u);
    EXPECT_TRUE(audit.count("Inside"));
    ASSERT_TRUE(audit.count("Under"));
    EXPECT_NEAR(audit["Under"].ratio, 1.0, 1e-6);
}

} // namespace

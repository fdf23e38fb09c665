/*
 * Measures labels and controls as rectangles in canvas units, after the overlay and dialogs have
 * been laid out at several portrait window sizes. LayoutTest sets the size from its parameter, the
 * tests fill and open the UI through the fixture's gui, and the two free functions walk the text
 * components to compare each label with its box. Rectangles are only current after UpdateLayout,
 * so each test calls it between changing the UI and measuring. Comparisons allow half a unit for
 * rounding.
 */
#include "ScreensFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/DebugDialogLoader.h"
#include "screens/SettingsDialogLoader.h"

#include <functional>

namespace {

using namespace App;
using screens_test::ScreensFixture;

// Every shown label of `root` lies on the canvas and its text fits its box
// (one line wide enough, or wrapped lines high enough), at the stand-in
// font's proportions, which are wider than the shipped font's.
void ExpectLabelsFit(const engine::GameObject& root, const std::string& where)
{
    const glm::vec2 canvas = engine::Canvas::Size();
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
        // An empty or disabled text draws nothing, so its box may lie anywhere.
        if (text->VisibleText().empty() || !text->IsEnabled())
            continue;
        // Rows scrolled out of a list's view are clipped, not misplaced.
        if (text->GetGameObject()->GetComponentInParent<engine::ScrollRect>())
            continue;
        const engine::UiRect r = engine::Canvas::Of(*text->GetGameObject())->ScreenRect(*text->GetGameObject());
        const std::string name = where + " " + text->GetGameObject()->Path();
        EXPECT_GE(r.x, 0.f) << name;
        EXPECT_LE(r.x + r.width, canvas.x + 0.5f) << name;
        EXPECT_GE(r.y, 0.f) << name;
        EXPECT_LE(r.y + r.height, canvas.y + 0.5f) << name;
        // The text is measured at the width its box really has. A label in a box 300 wide and 60
        // high that needs two lines of 40 passes the width check but fails on height, 80 against
        // 60.5.
        const glm::vec2 size = text->PreferredSize(r.width);
        EXPECT_LE(size.x, r.width + 0.5f) << name << " \"" << text->VisibleText() << "\"";
        EXPECT_LE(size.y, r.height + 0.5f) << name << " \"" << text->VisibleText() << "\"";
    }
}

// Takes exactly the labels ExpectLabelsFit leaves out, those under a ScrollRect. Only the width is
// checked, because a row's position depends on the scrolling.
void ExpectListLabelsFit(const engine::GameObject& root, const std::string& where)
{
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>()) {
        if (text->VisibleText().empty() || !text->GetGameObject()->GetComponentInParent<engine::ScrollRect>())
            continue;
        const engine::UiRect r = engine::Canvas::Of(*text->GetGameObject())->ScreenRect(*text->GetGameObject());
        EXPECT_LE(text->PreferredSize(r.width).x, r.width + 0.5f) << where << " " << text->GetGameObject()->Path();
    }
}

class LayoutTest : public ScreensFixture, public ::testing::WithParamInterface<glm::vec2> {
protected:
    // Runs after the fixture's constructor, which sets the reference resolution and builds the
    // overlay, so the size given here is the one in force when the test body starts.
    void SetUp() override { engine::Canvas::SetWindowSize(GetParam()); }
    std::string Shape() const { return std::to_string(int(GetParam().x)) + "x" + std::to_string(int(GetParam().y)); }
};

TEST_P(LayoutTest, OverlayAndDialogsReadWellOnTheCanvas)
{
    gui->GetRefs().title1Text->SetText("Penalty Cup");
    gui->GetRefs().title2Text->SetText("Single player");
    gui->BotMenu->SetActive(true);
    // Parts that may be hidden are switched on first, so that their labels are measured along with
    // the rest.
    gui->NextBtn->GetGameObject()->SetActive(true);
    gui->NextBtnTxt->SetText("Next match");
    gui->EnableDebugModeBtn();
    engine::Canvas::Of(*gui->GetGameObject())->UpdateLayout();
    ExpectLabelsFit(*gui->GetGameObject(), Shape() + " overlay");

    const std::vector<std::pair<std::string, std::function<void()>>> dialogs = {
        {"message", [&] { gui->LoadMsgDialog("The cup group stage is over: your team goes through to the knock-out rounds."); }},
        {"confirm", [&] { gui->LoadConfirmDialog("Do you really want to leave the match?"); }},
        {"settings", [&] { gui->LoadSettingsDialog(true); }},
        {"endmatch", [&] { gui->LoadEndmatchDialog(); }},
        {"endleague", [&] { gui->LoadEndLeagueDialog(1000, 2); }},
        {"debug", [&] { gui->ToggleDebugDialog(); }},
    };
    // Each dialog is opened, measured and removed before the next. The assertion on exactly one
    // open dialog also proves that the round before left nothing behind.
    for (const auto& [name, open] : dialogs) {
        open();
        Settle();
        ASSERT_EQ(Dialogs().size(), 1u) << name;
        engine::GameObject* dialog = Dialogs()[0]->GetGameObject();
        engine::Canvas::Of(*dialog)->UpdateLayout();
        ExpectLabelsFit(*dialog, Shape() + " " + name);
        ExpectListLabelsFit(*dialog, Shape() + " " + name);
        gui->ToggleDebugDialog(); // removes it at once
        game.RunFrames(1);
    }
}

// Screens lie between the two bars: a debug button inside a bar covers no
// screen, and inside it must leave every other control and label clear.
TEST_P(LayoutTest, TheRevealedDebugButtonSitsInABarAndOverlapsNothing)
{
    gui->GetRefs().title1Text->SetText("VANTARO");
    gui->GetRefs().title2Text->SetText("PENALTY CUP 2020");
    gui->BotMenu->SetActive(true);
    gui->NextBtn->GetGameObject()->SetActive(true);
    gui->EnableDebugModeBtn();
    engine::Canvas& canvas = *engine::Canvas::Of(*gui->GetGameObject());
    canvas.UpdateLayout();
    const engine::GameObject& debug = *gui->GetRefs().debugBtn->GetGameObject();
    ASSERT_TRUE(debug.IsActiveInHierarchy());
    const engine::UiRect r = canvas.ScreenRect(debug);
    // The whole rectangle has to lie in the bar: with a bar ending at 1080, a button ending at
    // 1080.4 passes and one ending at 1081 fails. A button straddling both bars is inside neither.
    auto inside = [&r](const engine::UiRect& bar) {
        return r.x >= bar.x - 0.5f && r.Right() <= bar.Right() + 0.5f && r.y >= bar.y - 0.5f && r.Bottom() <= bar.Bottom() + 0.5f;
    };
    EXPECT_TRUE(inside(canvas.ScreenRect(*gui->Top)) || inside(canvas.ScreenRect(*gui->BotMenu)))
        << Shape() << ": the debug button leaves the bars";
    const engine::GameObject* others[] = {gui->BackBtn->GetGameObject(), gui->GetRefs().settingsBtn->GetGameObject(),
                                          gui->GetRefs().title1Text->GetGameObject(), gui->GetRefs().title2Text->GetGameObject(),
                                          gui->GetRefs().cupText->GetGameObject(), gui->GetRefs().cupIcon.Get(),
                                          gui->GetRefs().coinText->GetGameObject(), gui->GetRefs().coinIcon.Get(),
                                          gui->NextBtn->GetGameObject()};
    for (const engine::GameObject* other : others) {
        ASSERT_NE(other, nullptr);
        // Touching edges are allowed. A shared strip 0.4 wide and 80 high passes, one 2 wide and
        // 80 high fails, since both sides must exceed half a unit to count as overlap.
        const engine::UiRect both = r.Intersect(canvas.ScreenRect(*other));
        EXPECT_TRUE(both.width <= 0.5f || both.height <= 0.5f) << Shape() << ": the debug button overlaps " << other->Path();
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest,
                         ::testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048), glm::vec2(720, 1280)));

} // namespace

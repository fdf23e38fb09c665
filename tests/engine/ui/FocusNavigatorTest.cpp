#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <map>
#include <string>

namespace {

using namespace engine;
using ui_test::UiFixture;

// A screen of buttons, positions from the canvas centre (y up):
//
//        A(-300,500)   B(0,500)    C(300,500)
//        D(-300,200)               E(300,150)
//              Wide(0,-200), 900 wide
//                  Low(250,-500)
class FocusNavigatorTest : public UiFixture {
protected:
    FocusNavigatorTest()
    {
        Add("A", -300, 500);
        Add("B", 0, 500);
        Add("C", 300, 500);
        Add("D", -300, 200);
        Add("E", 300, 150);
        Add("Wide", 0, -200, 900);
        Add("Low", 250, -500);
        canvas->UpdateLayout();
    }
    Button* Add(const std::string& name, float x, float y, float width = 200.f, GameObject* parent = nullptr)
    {
        Button* b = nullptr;
        UiNode(name).Pos(x, y).Size(width, 120).Image(Color::White()).Add<Button>().Out(b).Build(parent ? parent : root);
        buttons[name] = b;
        b->onClick.AddListener([this, name] { clicked += name; });
        return b;
    }
    std::string Focused() { return Nav().Focused() ? Nav().Focused()->GetGameObject()->Name() : ""; }
    FocusNavigator& Nav() { return ui.Focus(); }
    // A full-screen dialog with its dimmed back (a raycast target) and two buttons.
    GameObject* OpenDialog()
    {
        GameObject* dialog = UiNode("Dialog").Stretch().Image(Color{0, 0, 0, 0.5f}).Build(root);
        Add("Ok", 0, 100, 400, dialog)->defaultFocus = true;
        Add("Cancel", 0, -100, 400, dialog);
        canvas->UpdateLayout();
        return dialog;
    }

    std::map<std::string, Button*> buttons;
    std::string clicked;
};

TEST_F(FocusNavigatorTest, MovesToTheNearestControlThatWay)
{
    struct Case {
        const char* from;
        Direction direction;
        const char* to; // the focus stays when nothing lies that way
    };
    const Case cases[] = {
        {"A", Direction::Right, "B"},    {"B", Direction::Right, "C"},    {"C", Direction::Right, "C"},
        {"A", Direction::Down, "D"},     {"D", Direction::Down, "Wide"},  {"C", Direction::Down, "E"},
        {"B", Direction::Down, "Wide"},  // nothing right below: the wide one overlaps it sideways
        {"Wide", Direction::Down, "Low"}, {"Low", Direction::Up, "Wide"}, {"Wide", Direction::Up, "E"},
        {"E", Direction::Left, "D"},     {"D", Direction::Up, "A"},       {"A", Direction::Up, "A"},
        {"Low", Direction::Down, "Low"} , {"E", Direction::Up, "C"},   {"D", Direction::Right, "E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        Nav().SetFocus(buttons[c.from]);
        Nav().Show();
        Nav().Move(c.direction);
        EXPECT_EQ(Focused(), c.to);
    }
}

TEST_F(FocusNavigatorTest, StartsOnTheDefaultOrTheFirstInReadingOrderAndTheFirstMoveOnlyShowsIt)
{
    EXPECT_FALSE(Nav().IsShown());
    EXPECT_EQ(Focused(), "A"); // no default: top left
    buttons["E"]->defaultFocus = true;
    Nav().Reset();
    EXPECT_EQ(Focused(), "E");
    EXPECT_FALSE(Nav().Move(Direction::Left));
    EXPECT_TRUE(Nav().IsShown());
    EXPECT_EQ(Focused(), "E");
    EXPECT_TRUE(Nav().Move(Direction::Left));
    EXPECT_EQ(Focused(), "D");
    // A pointer press hides the ring; the focus stays where it was.
    Events().Tap({10, 10});
    EXPECT_FALSE(Nav().IsShown());
    EXPECT_EQ(Focused(), "D");
}

// A screen whose list comes a few frames after its bar: the marked row takes
// over from the stand-in the focus had to take, unless the player moved it.
TEST_F(FocusNavigatorTest, AMarkedControlThatComesLaterTakesOverFromAStandIn)
{
    EXPECT_EQ(Focused(), "A");
    // Covered a while (the screen locked while the list comes): not gone back to.
    GameObject* locker = UiNode("Locker").Stretch().Image(Color::Clear()).Build(root);
    canvas->UpdateLayout();
    EXPECT_EQ(Focused(), "");
    Add("Late", 0, -800)->defaultFocus = true;
    Destroy(locker);
    game.RunFrames(1);
    EXPECT_EQ(Focused(), "Late");

    Nav().Reset();
    buttons["Late"]->GetGameObject()->SetActive(false);
    EXPECT_EQ(Focused(), "A");
    Nav().Show();
    EXPECT_TRUE(Nav().Move(Direction::Right));
    buttons["Late"]->GetGameObject()->SetActive(true);
    EXPECT_EQ(Focused(), "B");
}

TEST_F(FocusNavigatorTest, SkipsWhatAPointerCouldNotPress)
{
    buttons["B"]->SetInteractable(false);
    buttons["C"]->GetGameObject()->SetActive(false);
    buttons["D"]->focusable = false;
    buttons["E"]->GetGameObject()->AddComponent<CanvasGroup>()->interactable = false;
    // Covered by a panel that catches the pointer.
    UiNode("Cover").Pos(0, -200).Size(1000, 200).Image(Color::Black()).Build(root);
    canvas->UpdateLayout();
    std::string names;
    for (Selectable* s : Nav().Candidates())
        names += s->GetGameObject()->Name() + " ";
    EXPECT_EQ(names, "A Low ");
    Nav().SetFocus(buttons["A"]);
    Nav().Show();
    EXPECT_FALSE(Nav().Move(Direction::Left));
    EXPECT_TRUE(Nav().Move(Direction::Down));
    EXPECT_EQ(Focused(), "Low");
}

TEST_F(FocusNavigatorTest, ADialogTakesTheFocusAndGivesItBackWhenItCloses)
{
    Nav().SetFocus(buttons["E"]);
    GameObject* dialog = OpenDialog();
    EXPECT_EQ(Focused(), "Ok");
    Nav().Show();
    EXPECT_TRUE(Nav().Move(Direction::Down));
    EXPECT_EQ(Focused(), "Cancel");
    EXPECT_FALSE(Nav().Move(Direction::Down)); // the screen under it is out of reach
    Destroy(dialog);
    game.RunFrames(1);
    EXPECT_EQ(Focused(), "E");
}

TEST_F(FocusNavigatorTest, PressTapsTheFocusedControlAsAPointerWould)
{
    Toggle* toggle = nullptr;
    UiNode("Switch").Pos(0, -800).Size(200, 120).Image(Color::White()).Add<Toggle>().Out(toggle).Build(root);
    canvas->UpdateLayout();
    Nav().SetFocus(buttons["B"]);
    EXPECT_TRUE(Nav().Press());
    EXPECT_EQ(clicked, "B");
    EXPECT_TRUE(Nav().IsShown());
    Nav().SetFocus(toggle);
    EXPECT_TRUE(Nav().Press());
    EXPECT_TRUE(toggle->IsOn());

    // A button that closes its own dialog is pressed once and the focus moves on.
    GameObject* dialog = OpenDialog();
    buttons["Ok"]->onClick.AddListener([dialog] { Destroy(dialog); });
    EXPECT_EQ(Focused(), "Ok");
    EXPECT_TRUE(Nav().Press());
    game.RunFrames(1);
    EXPECT_EQ(clicked, "BOk");
    EXPECT_EQ(Focused(), "Switch");
}

TEST_F(FocusNavigatorTest, TheRingIsPaintedRoundTheFocusOnlyWhileShown)
{
    Nav().SetFocus(buttons["B"]);
    const auto rects = [this] {
        ui.Rebuild();
        return ui.DrawList().Commands().size();
    };
    const size_t hidden = rects();
    Nav().Show();
    ASSERT_EQ(rects(), hidden + 8); // a frame of four bars over a dark frame of four
    const UiDrawCommand& top = ui.DrawList().Commands()[hidden + 4];
    const UiRect b = canvas->ScreenRect(*buttons["B"]->GetGameObject());
    EXPECT_FLOAT_EQ(top.rect.x, b.x - Nav().ringGap - Nav().ringWidth);
    EXPECT_FLOAT_EQ(top.rect.width, b.width + 2 * (Nav().ringGap + Nav().ringWidth));
    EXPECT_FLOAT_EQ(top.color.r, Nav().ringColor.r);
    Nav().Hide();
    EXPECT_EQ(rects(), hidden);
}

// A list taller than its scroll area: rows below the fold take focus and
// scroll into view; a row above the fold likewise on the way back.
TEST_F(FocusNavigatorTest, ControlsInAScrollAreaScrollIntoView)
{
    Destroy(root);
    game.RunFrames(1);
    root = GameObject::CreateUI("Canvas");
    canvas = root->AddComponent<Canvas>();
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    UiNode list("Content");
    list.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 0).Out(content)
        .With<VerticalLayoutGroup>([](VerticalLayoutGroup& g) { g.fitContentHeight = true; });
    for (int i = 0; i < 10; ++i)
        list.Child(UiNode("Row" + std::to_string(i)).Size(0, 200).Image(Color::White()).Add<Button>());
    UiNode("Scroll").Size(800, 1000).Image(Color::Black()).Add<ScrollRect>().Out(scroll).Child(std::move(list)).Build(root);
    scroll->content = content;
    canvas->UpdateLayout();

    EXPECT_EQ(Focused(), "Row0");
    Nav().Show();
    for (int i = 1; i <= 6; ++i)
        ASSERT_TRUE(Nav().Move(Direction::Down));
    EXPECT_EQ(Focused(), "Row6");
    canvas->UpdateLayout();
    // Row 6 spans 1200..1400 of the content: its bottom is at the viewport's.
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 400.f);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Nav().Move(Direction::Up));
    EXPECT_EQ(Focused(), "Row0");
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.f);
}

TEST(FocusNavigatorScore, NeedsTheTargetToLieThatWay)
{
    const UiRect from{0, 0, 100, 100};
    EXPECT_LT(FocusNavigator::Score(from, {0, 0, 100, 100}, Direction::Down), 0.f);
    EXPECT_LT(FocusNavigator::Score(from, {0, -200, 100, 100}, Direction::Down), 0.f);
    EXPECT_FLOAT_EQ(FocusNavigator::Score(from, {0, 200, 100, 100}, Direction::Down), 200.f);
    // Off to the side: the gap twice, and the distance again.
    EXPECT_FLOAT_EQ(FocusNavigator::Score(from, {300, 120, 100, 100}, Direction::Down), 120.f + 2.f * 200.f + 120.f);
    // A far one straight below beats a near one off to the side.
    EXPECT_LT(FocusNavigator::Score(from, {0, 500, 100, 100}, Direction::Down),
              FocusNavigator::Score(from, {300, 120, 100, 100}, Direction::Down));
}

} // namespace

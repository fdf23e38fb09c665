/*
 * Drives a scrolling list and a text field through the event system with pointer, wheel and text
 * input, and checks the state they end in. Each fixture builds its nodes under the shared canvas
 * root, gets pointers back through Out and then links the components by hand. Positions are canvas
 * units with y growing downward, so dragging to a smaller y scrolls on towards the end of the
 * list.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;
using ui_test::UiFixture;

// A 1000 high viewport over ten rows of 200: 1000 units of scrolling.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest()
    {
        UiNode content("Content");
        // Pinned to the viewport's top edge with no height of its own: fitContentHeight gives it
        // that of its rows, 10 x 200 = 2000.
        content.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 0).Out(contentObj)
            .With<VerticalLayoutGroup>([](VerticalLayoutGroup& g) { g.fitContentHeight = true; });
        for (int i = 0; i < 10; ++i)
            content.Child(UiNode("Row" + std::to_string(i)).Size(0, 200).Image(Color::White()).Add<Button>());
        UiNode("Scroll").Size(800, 1000).Image(Color::Black()).Add<ScrollRect>().Out(scroll)
            .Child(std::move(content)).Build(root);
        // Needs the pointers that Out hands back, so the link and the click listener come after
        // Build.
        scroll->content = contentObj;
        contentObj->GetComponentInChildren<Button>()->onClick.AddListener([this] { ++rowClicks; });
        // The tests read the scroll range and hit rows without running a frame first, so the
        // layout must be done here.
        canvas->UpdateLayout();
    }
    ScrollRect* scroll = nullptr;
    GameObject* contentObj = nullptr;
    int rowClicks = 0;
    // The viewport spans y 460..1460.
    static constexpr glm::vec2 TOP_ROW{540, 560};
};

TEST_F(ScrollRectTest, DragMovesTheContentWithinItsEnds)
{
    EXPECT_FLOAT_EQ(scroll->ScrollRange(), 1000.f);
    // The normalized position runs the other way from the offset: 1 at the top of the list, 0 at
    // its end.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.f);

    Events().PointerDown({540, 1400});
    Events().PointerMove({540, 1390});
    // The offset counts the whole way from the press, the small first move included: 1400 - 1100 =
    // 300.
    Events().PointerMove({540, 1100});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 300.f);
    // 3400 units from the press, far more than the range, so the offset stops at 1000.
    Events().PointerMove({540, -2000});
    Events().PointerUp({540, -2000});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 1000.f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.f);

    Events().PointerDown({540, 500});
    Events().PointerMove({540, 3000});
    Events().PointerUp({540, 3000});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.f);
}

TEST_F(ScrollRectTest, WheelScrollsBySensitivitySteps)
{
    Events().Scroll({540, 960}, {0, -2});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 2 * scroll->scrollSensitivity);
    // Ten steps back after two forward: the offset stops at 0 and does not go negative.
    Events().Scroll({540, 960}, {0, 10});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.f);
    Events().Scroll({540, 100}, {0, -2}); // outside the viewport
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.f);
}

TEST_F(ScrollRectTest, DraggingAListFromAButtonIsNoClickButATapIs)
{
    Events().PointerDown(TOP_ROW);
    Events().PointerMove({540, 520});
    // The release is back on the row that was pressed, so only the move of 40 units in between can
    // withhold the click.
    Events().PointerUp(TOP_ROW);
    EXPECT_EQ(rowClicks, 0);
    EXPECT_FALSE(contentObj->GetComponentInChildren<Button>()->IsPressed());
    Events().Tap(TOP_ROW);
    EXPECT_EQ(rowClicks, 1);
}

TEST_F(ScrollRectTest, RowsScrolledOutOfTheViewportCannotBeHit)
{
    scroll->SetScrollOffset(200.f); // the first row now lies above the viewport
    ui.Rebuild();
    // At offset 200 the first row spans y 260..460. A tap at 440 is inside the row's rect but
    // outside the viewport, so only the viewport's bounds keep it from the button.
    Events().Tap({540, 440});
    EXPECT_EQ(rowClicks, 0);
    EXPECT_EQ(Events().Raycast({540, 440}), nullptr);
}

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest()
    {
        UiNode("Field").Size(600, 120).Image(Color::White()).Add<InputField>().Out(field)
            .Child(UiNode("Text").Stretch(20, 20).Label("", 48, Color::Black()).Out(shown))
            .Child(UiNode("Placeholder").Stretch(20, 20).Label("Enter...", 48, Color::Black()).Out(hint))
            .Build(root);
        field->textComponent = shown;
        field->placeholder = hint;
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        // Keeps every request in order, so a test can tell one on and one off from repeated ones.
        Events().SetKeyboardListener([this](bool on) { keyboard.push_back(on); });
    }
    // The engine outlives these members: its teardown ends the entry, which
    // must not reach vectors that are already gone.
    ~InputFieldTest() override
    {
        field->onEndEdit.RemoveAllListeners();
        Events().SetKeyboardListener({});
    }
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> ended;
    std::vector<bool> keyboard;
    static constexpr glm::vec2 CENTER{540, 960};
};

TEST_F(InputFieldTest, TapFocusesAsksForTheKeyboardAndTakesText)
{
    // No field has the focus yet, so this text must go nowhere.
    Events().TextInput("ignored");
    EXPECT_EQ(field->GetText(), "");
    Events().Tap(CENTER);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Events().IsKeyboardRequested());
    Events().TextInput("Gr");
    Events().TextInput("\xC3\xBC\xC3\x9F"); // "üß"
    // Both letters just typed take two bytes in UTF-8. Backspace removes the whole last character,
    // never a single byte, which would leave broken text.
    Events().Backspace();
    game.RunFrames(1);
    EXPECT_EQ(field->GetText(), "Gr\xC3\xBC");
    EXPECT_EQ(shown->GetText(), "Gr\xC3\xBC");
    EXPECT_FALSE(hint->IsEnabled());

    Events().Tap({10, 10}); // elsewhere
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Gr\xC3\xBC"});
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    Events().TextInput("x");
    EXPECT_EQ(field->GetText(), "Gr\xC3\xBC");
}

TEST_F(InputFieldTest, IntegerFieldsAndLimitsFilterWhatIsTyped)
{
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    field->ActivateInputField();
    // The letter, the point and the space are dropped, leaving -12345; the limit of 4 counts the
    // minus sign too, so -123 remains.
    Events().TextInput("-1a2.3 45");
    EXPECT_EQ(field->GetText(), "-123");
    Events().Submit();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"-123"});
}

TEST_F(InputFieldTest, ControlCharactersNeverEnterAndDisablingEndsTheEntry)
{
    field->ActivateInputField();
    Events().TextInput("a\nb\tc\x7F");
    EXPECT_EQ(field->GetText(), "abc");
    // Deactivating the object ends the entry as a tap elsewhere does: the focus and the keyboard
    // go, and onEndEdit fires once.
    field->GetGameObject()->SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Events().IsKeyboardRequested());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, QueuedTextArrivesInTheFrame)
{
    field->ActivateInputField();
    // Unlike the direct calls in the other tests, a queued event waits for the next frame to be
    // handled.
    Events().Queue({EventSystem::InputKind::Text, {}, {}, "42"});
    game.RunFrames(1);
    EXPECT_EQ(field->GetText(), "42");
}

} // namespace

/*
 * Sends pointer input at fixed canvas points and checks which control reacts, through listener
 * counts, tints and values. The fixture's constructor places one button in the middle of the
 * canvas, and its click counter is the state most tests compare. Pointer positions have y down
 * while Pos has y up, so a control at Pos(0, 400) is hit at y 960 - 400 = 560. Direct calls such
 * as Tap take effect at once, whereas queued input and destroyed objects are checked after a
 * frame.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNode.h"

namespace {

using namespace engine;
using ui_test::UiFixture;

class EventSystemTest : public UiFixture {
protected:
    EventSystemTest()
    {
        // Centred and 200 by 100, the button covers x 440 to 640 and y 910 to 1010. Both Outs read
        // the same node, each by its pointer type.
        UiNode("Btn").Size(200, 100).Image(Color::White()).Add<Button>().Out(button).Out(image).Build(root);
        // This listener is added first, so it counts a click before the listeners that tests add
        // later.
        button->onClick.AddListener([this] { ++clicks; });
    }
    static constexpr glm::vec2 CENTER{540, 960};
    Button* button = nullptr;
    Image* image = nullptr;
    int clicks = 0;
};

TEST_F(EventSystemTest, TapClicksAndPressShowsThePressedTint)
{
    Events().PointerDown(CENTER);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->tint, button->tints.pressed);
    EXPECT_EQ(clicks, 0);
    Events().PointerUp(CENTER);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->tint, button->tints.normal);
}

TEST_F(EventSystemTest, ReleaseOutsideOrOnAnotherControlIsNoClick)
{
    Button* other = nullptr;
    UiNode("Other").Pos(0, 400).Size(200, 100).Image(Color::White()).Add<Button>().Out(other).Build(root);
    int otherClicks = 0;
    other->onClick.AddListener([&] { ++otherClicks; });

    Events().PointerDown(CENTER);
    // The first release is over nothing and the second over the other button. A click needs press
    // and release on the same control, so neither button counts one.
    Events().PointerUp({10, 10});
    Events().PointerDown(CENTER);
    Events().PointerUp({540, 560});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(EventSystemTest, BlockerAndCoveringPanelsSwallowTaps)
{
    // A full-screen locker image above the button: nothing handles the tap.
    GameObject* locker = UiNode("Locker").Stretch().Image(Color::Clear()).Build(root);
    // The locker is built after the button and so lies above it. Being fully clear does not stop
    // it from catching the pointer.
    Events().Tap(CENTER);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Events().Raycast(CENTER), locker);

    // Disabled, it lets taps through again.
    locker->GetComponent<Image>()->SetEnabled(false);
    Events().Tap(CENTER);
    EXPECT_EQ(clicks, 1);

    // Not a raycast target, or under a group that does not block: passes.
    locker->GetComponent<Image>()->SetEnabled(true);
    locker->GetComponent<Image>()->raycastTarget = false;
    Events().Tap(CENTER);
    EXPECT_EQ(clicks, 2);
    locker->GetComponent<Image>()->raycastTarget = true;
    locker->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Events().Tap(CENTER);
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, ClickBubblesFromChildGraphicsToTheButton)
{
    // The child covers the button and is hit first, but has no click handling of its own, so the
    // click goes up to its parent.
    UiNode("Label").Stretch().Image(Color::White()).Build(button->GetGameObject());
    Events().Tap(CENTER);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NotInteractableButtonsIgnoreTapsAndLookDisabled)
{
    button->SetInteractable(false);
    Events().Tap(CENTER);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image->tint, button->tints.disabled);

    button->SetInteractable(true);
    // The button's own flag is on again here, so it is the group on the canvas root that now shuts
    // it off.
    root->AddComponent<CanvasGroup>()->interactable = false;
    Events().Tap(CENTER);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(EventSystemTest, ListenersCanBeRemovedAllAtOnceEvenDuringAClick)
{
    // The first tap runs the constructor's counter, this removal and the counter below, giving 2.
    // The second tap finds no listeners left.
    button->onClick.AddListener([this] { button->onClick.RemoveAllListeners(); });
    button->onClick.AddListener([this] { ++clicks; });
    Events().Tap(CENTER);
    EXPECT_EQ(clicks, 2); // the snapshot still runs
    Events().Tap(CENTER);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
}

TEST_F(EventSystemTest, QueuedPlatformInputIsDispatchedInTheFrame)
{
    Events().Queue({EventSystem::InputKind::Down, CENTER, {}, {}});
    Events().Queue({EventSystem::InputKind::Up, CENTER, {}, {}});
    // Queueing alone must not click; the press and release are delivered by the frame below.
    EXPECT_EQ(clicks, 0);
    game.RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonDestroyedByItsOwnClickIsSafe)
{
    // The object is destroyed while its click is still being handled. After the frame the plain
    // button and image pointers must not be used, so the test goes on with the raycast and the
    // count.
    button->onClick.AddListener([this] { Destroy(button->GetGameObject()); });
    Events().Tap(CENTER);
    game.RunFrames(1);
    EXPECT_EQ(Events().Raycast(CENTER), nullptr);
    Events().Tap(CENTER);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointerTriggerReportsPressAndRelease)
{
    PointerTrigger* area = nullptr;
    UiNode("Hold").Pos(0, -500).Size(100, 100).Image(Color::Clear()).Add<PointerTrigger>().Out(area).Build(root);
    std::string log;
    area->onPointerDown.AddListener([&] { log += "d"; });
    area->onPointerUp.AddListener([&] { log += "u"; });
    Events().PointerDown({540, 1460});
    // The area spans x 490 to 590 and y 1410 to 1510, so the pointer leaves it before the release.
    // The release is still reported to the area that took the press.
    Events().PointerMove({600, 1200});
    Events().PointerUp({600, 1200});
    EXPECT_EQ(log, "du");
}

TEST_F(EventSystemTest, ToggleFlipsAndReportsTheNewValue)
{
    Toggle* toggle = nullptr;
    GameObject* mark = nullptr;
    UiNode("Tgl").Pos(0, 300).Size(100, 100).Image(Color::White()).Add<Toggle>().Out(toggle)
        .Child(UiNode("Check").Stretch().Image(Color::Black(), 0, false).Out(mark))
        .Build(root);
    toggle->checkmark = mark;
    // Sets a known starting state without a call, so the two taps must report true and then false.
    // The checkmark ends up hidden with the value.
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    Events().Tap({540, 660});
    Events().Tap({540, 660});
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mark->IsActiveSelf());
    toggle->SetIsOn(false); // no change, no call
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EventSystemTest, SliderFollowsPressAndDrag)
{
    Slider* slider = nullptr;
    GameObject* fill = nullptr;
    UiNode("Slider").Pos(0, -300).Size(1000, 40).Image(Color::White()).Add<Slider>().Out(slider)
        .Child(UiNode("Fill").Image(Color::Black(), 0, false).Out(fill))
        .Build(root);
    slider->fill = fill;
    // Range and rounding are set before the listener is added, so what is heard comes from the
    // pointer alone.
    slider->SetRange(0, 10);
    slider->wholeNumbers = true;
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    const float y = 960 + 300;
    // The slider spans x 40 to 1040, so this press is a quarter along: 250 / 1000 * 10 = 2.5.
    Events().PointerDown({40 + 250, y});
    EXPECT_FLOAT_EQ(slider->Value(), 3.f); // 2.5 rounds up
    // This point is 30 below the centre of a slider 40 high, so it lies outside, yet the drag goes
    // on and gives 8. The next move, far past the right end, is held at 10, and the release there
    // brings no further call.
    Events().PointerMove({40 + 800, y + 30});
    Events().PointerMove({2000, y});
    Events().PointerUp({2000, y});
    EXPECT_FLOAT_EQ(slider->Value(), 10.f);
    EXPECT_EQ(heard, (std::vector<float>{3.f, 8.f, 10.f}));
    EXPECT_FLOAT_EQ(fill->GetRectTransform()->anchorMax.x, 1.f);
}

} // namespace

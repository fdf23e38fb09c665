/*
 * Each frame Update takes one of two paths. With a match in play it packs the keys into one Keys
 * record, steps the match with it and returns. Otherwise it first cancels the match it drove
 * before, then moves or presses the UI focus. _lastMatch carries that match from one frame to the
 * next.
 */
#include "shell/KeyControlLoader.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Button.h"
#include "match/MatchKeyInput.h"
#include "match/MatchStateLoader.h"
#include "screens/GUIManager.h"
#include "shell/SMManager.h"

#include <optional>

namespace App {
namespace {

using engine::Direction;
using engine::Input;
using engine::Key;
using engine::PadButton;

constexpr Direction DIRECTIONS[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

Stadium::MatchKeyInput::Keys MatchKeys()
{
    Stadium::MatchKeyInput::Keys k;
    k.pointing = Input::Pointing();
    k.shootDown = Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter) || Input::GetPadButtonDown(PadButton::A);
    k.shootHeld = Input::GetKey(Key::Space) || Input::GetKey(Key::Enter) || Input::GetPadButton(PadButton::A);
    k.shootUp = Input::GetKeyUp(Key::Space) || Input::GetKeyUp(Key::Enter) || Input::GetPadButtonUp(PadButton::A);
    // Only one direction fits in the record, so the order of DIRECTIONS decides: Up and Left
    // pressed in the same frame give Up.
    for (Direction d : DIRECTIONS)
        if (Input::GetDirectionDown(d)) {
            k.direction = d;
            break;
        }
    return k;
}

void PressPauseButton()
{
    const MatchStateLoader* match = MatchStateLoader::Ins();
    const engine::GameObject* button = match ? match->GetRefs().pauseBtn.Get() : nullptr;
    engine::Button* pause = button ? button->GetComponent<engine::Button>() : nullptr;
    // The click handler is called directly below, past the pointer routing, so whether the button
    // can be reached has to be asked here.
    if (!pause || !engine::FocusNavigator::IsReachable(*pause))
        return;
    engine::PointerEventData tap;
    pause->OnPointerClick(tap);
}

} // namespace

void KeyControlLoader::Update()
{
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui)
        return;
    engine::FocusNavigator& focus = ui->Focus();
    const SMManager* sm = SMManager::Ins();
    GUIManager* gui = GUIManager::Ins();
    // Not IsAnyDialogActive: that one also presses the top dialog's close button.
    const bool dialog = gui && !gui->OpenDialogs().empty();
    Stadium::MatchKeyInput* match = nullptr;
    if (sm && sm->CSM() == SMManager::SM::Match && !dialog)
        match = Stadium::MatchKeyInput::Ins();
    if (match) {
        _lastMatch = match;
        focus.Hide();
        // Esc, B or Start pause, as the pause button does when a finger could press it.
        if (Input::GetKeyDown(Key::Back) || Input::GetPadButtonDown(PadButton::B)
            || Input::GetPadButtonDown(PadButton::Start))
            PressPauseButton();
        match->Step(MatchKeys(), engine::Time::DeltaTime());
        return;
    }
    // Runs in the first frame after the match lost the keys. The reset below keeps it to a single
    // Cancel, and the Ref gives null if the match has been destroyed.
    if (Stadium::MatchKeyInput* left = _lastMatch.Get())
        left->Cancel();
    _lastMatch.Reset();

    const bool typing = ui->Events().Focused() != nullptr;
    for (Direction d : DIRECTIONS)
        if (Input::GetDirectionRepeat(d) && !(typing && (d == Direction::Left || d == Direction::Right)))
            focus.Move(d);
    // Typing holds back only the two keys; A on the pad presses the focused button even then.
    const bool press = (!typing && (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space)))
                       || Input::GetPadButtonDown(PadButton::A);
    if (press)
        focus.Press();
}

} // namespace App

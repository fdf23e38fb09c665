/*
 * Listens to a display and writes its key and gamepad events into the static Input state,
 * translating window key codes on the way. Events arrive during the Input phase, and Input stamps
 * the changes for the coming frame. Forward needs no bridge object, since it works on static state
 * alone.
 */
#include "engine/display/InputStateBridge.h"

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

#include <optional>
#include <string>

namespace engine {
namespace {

// Keys the game does not read give nothing, and Forward then leaves Input untouched.
std::optional<Key> KeyOf(KeyCode code)
{
    switch (code) {
    case KeyCode::Back: return Key::Back;
    case KeyCode::Enter: return Key::Enter;
    case KeyCode::Space: return Key::Space;
    case KeyCode::Up: return Key::Up;
    case KeyCode::Down: return Key::Down;
    case KeyCode::Left: return Key::Left;
    case KeyCode::Right: return Key::Right;
    default: return std::nullopt;
    }
}

} // namespace

InputStateBridge::InputStateBridge(Display& display) : _display(display)
{
    _listener = _display.AddEventListener([](const InputEvent& e) { Forward(e); });
}

InputStateBridge::~InputStateBridge() { _display.RemoveEventListener(_listener); }

void InputStateBridge::Forward(const InputEvent& event)
{
    switch (event.type) {
    case InputEventType::Key:
        // The repeat flag goes along so that Input can tell a key kept down from a new press.
        if (auto key = KeyOf(event.key))
            Input::SetKeyDown(*key, event.repeat);
        break;
    case InputEventType::KeyUp:
        if (auto key = KeyOf(event.key))
            Input::SetKeyUp(*key);
        break;
    case InputEventType::PadButtonDown: Input::SetPadButton(event.padButton, true); break;
    case InputEventType::PadButtonUp: Input::SetPadButton(event.padButton, false); break;
    case InputEventType::PadStick: Input::SetLeftStick(event.stick); break;
    // Plugging in is only logged; the pad becomes the last used device once a button or the stick
    // is moved.
    case InputEventType::PadAdded: Log::Write(LogPriority::Info, "[InputStateBridge] Controller: " + event.text); break;
    case InputEventType::PadRemoved:
        // A pad pulled out mid-press must not leave a button or the stick held.
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
            Input::SetPadButton(static_cast<PadButton>(b), false);
        // A centred stick also ends its flick, and with it the direction hold that would otherwise
        // go on repeating.
        Input::SetLeftStick({0.f, 0.f});
        Log::Write(LogPriority::Info, "[InputStateBridge] Controller removed: " + event.text);
        break;
    default: break;
    }
}

} // namespace engine

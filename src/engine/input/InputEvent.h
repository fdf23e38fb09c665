// What the platform reports each frame, in the engine's own terms so no code
// outside src/engine/platform sees SDL. Pointer positions are window pixels,
// origin top left, y down; the mouse and touch both arrive as pointer 0.
// Gamepads arrive as one pad: every plugged controller's buttons and left
// stick (y up) feed the same state.
#pragma once

#include "engine/input/Input.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

enum class InputEventType {
    PointerDown,
    PointerMove,  // only while a button is held or a finger is down
    PointerUp,
    Key,          // a key went down (repeats included, marked)
    KeyUp,
    TextInput,    // UTF-8 text typed
    WindowResized,
    FocusGained,
    FocusLost,
    Quit,
    EnteredBackground, // a phone app went behind another (or the screen locked)
    EnteredForeground, // ... and came back
    PadButtonDown,
    PadButtonUp,
    PadStick,          // the left stick moved (stick)
    PadAdded,          // a controller was plugged in or found at start (text: its name)
    PadRemoved,
};

enum class KeyCode { Unknown, Back, Enter, Backspace, Delete, Left, Right, Up, Down, Space, Home, End, Tab };

struct InputEvent {
    InputEventType type = InputEventType::Quit;
    glm::vec2 position{0.0f}; // pointer events
    int pointerId = 0;
    KeyCode key = KeyCode::Unknown;
    bool repeat = false;      // Key: an auto-repeat of a held key
    PadButton padButton = PadButton::A;
    glm::vec2 stick{0.0f};    // PadStick: x right, y up, -1..1
    std::string text;         // TextInput
    glm::ivec2 size{0};       // WindowResized: new window size in pixels

    [[nodiscard]] static InputEvent Pointer(InputEventType type, glm::vec2 position, int pointerId = 0)
    {
        InputEvent e;
        e.type = type;
        e.position = position;
        e.pointerId = pointerId;
        return e;
    }
    [[nodiscard]] static InputEvent KeyPress(KeyCode key)
    {
        InputEvent e;
        e.type = InputEventType::Key;
        e.key = key;
        return e;
    }
    [[nodiscard]] static InputEvent KeyRelease(KeyCode key)
    {
        InputEvent e;
        e.type = InputEventType::KeyUp;
        e.key = key;
        return e;
    }
    [[nodiscard]] static InputEvent Pad(PadButton button, bool down)
    {
        InputEvent e;
        e.type = down ? InputEventType::PadButtonDown : InputEventType::PadButtonUp;
        e.padButton = button;
        return e;
    }
    [[nodiscard]] static InputEvent Stick(glm::vec2 stick)
    {
        InputEvent e;
        e.type = InputEventType::PadStick;
        e.stick = stick;
        return e;
    }
    [[nodiscard]] static InputEvent Of(InputEventType type)
    {
        InputEvent e;
        e.type = type;
        return e;
    }
};

} // namespace engine

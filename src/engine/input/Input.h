// Keys, gamepad buttons and the left stick as the game reads them. The
// platform layer (a window's key and controller events) and the automation
// set them during the frame's input phase or between frames; a change is
// seen by every reader during the next frame. "Down" and "Up" are true for
// that one frame; "held" (GetKey, GetPadButton) while the key stays down.
// Directions gather the three ways of pointing: an arrow key, the pad's
// cross and a flick of the stick. A menu steps again while one is held, on
// its own clock (the same for keys and pad, whatever the system's key
// repeat); a dive reads the press only.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

enum class Key { Back, Up, Down, Left, Right, Enter, Space, Count };
enum class PadButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, LeftShoulder, RightShoulder, Count };
enum class Direction { Up, Down, Left, Right };
// What the player last played with: a finger or the mouse, keys, or a pad.
enum class InputDevice { Pointer, Keys, Pad };

class Input {
public:
    Input() = delete;

    // A press and release seen by GetKeyDown during the coming frame (the back key).
    static void PressKey(Key key) noexcept;
    // A key went down (repeat: a held key's auto-repeat) or up.
    static void SetKeyDown(Key key, bool repeat = false) noexcept;
    static void SetKeyUp(Key key) noexcept;
    [[nodiscard]] static bool GetKeyDown(Key key) noexcept;
    // Down, or auto-repeated while held (for stepping through a menu).
    [[nodiscard]] static bool GetKeyRepeat(Key key) noexcept;
    [[nodiscard]] static bool GetKey(Key key) noexcept;
    [[nodiscard]] static bool GetKeyUp(Key key) noexcept;

    static void SetPadButton(PadButton button, bool down) noexcept;
    [[nodiscard]] static bool GetPadButtonDown(PadButton button) noexcept;
    [[nodiscard]] static bool GetPadButton(PadButton button) noexcept;
    [[nodiscard]] static bool GetPadButtonUp(PadButton button) noexcept;

    // The left stick, each axis -1..1, x right and y up; a push past
    // FLICK_ON counts as a flick in its main direction, once, until the
    // stick comes back under FLICK_OFF.
    static constexpr float FLICK_ON = 0.6f;
    static constexpr float FLICK_OFF = 0.35f;
    static constexpr float STICK_DEAD_ZONE = 0.2f;
    static void SetLeftStick(glm::vec2 stick) noexcept;
    [[nodiscard]] static glm::vec2 LeftStick() noexcept;

    // An arrow key or the cross pressed, or the stick flicked, this frame (once per press).
    [[nodiscard]] static bool GetDirectionDown(Direction direction) noexcept;
    // Down, then again REPEAT_DELAY seconds (real time) into the hold and
    // every REPEAT_INTERVAL after, while an arrow, the cross or the stick out
    // past FLICK_ON keeps pointing that way (for stepping through a menu).
    static constexpr float REPEAT_DELAY = 0.4f;
    static constexpr float REPEAT_INTERVAL = 0.12f;
    [[nodiscard]] static bool GetDirectionRepeat(Direction direction) noexcept;
    // Where the held arrows, cross and stick point: x right, y up, length at most 1.
    [[nodiscard]] static glm::vec2 Pointing() noexcept;

    // The device of the last press: a key (the back key aside, which a
    // phone's touch player presses too), a pad button or the stick pushed
    // out of its dead zone, or a pointer press (NotePointer, which the UI's
    // event system calls). Pointer until anything is pressed.
    [[nodiscard]] static InputDevice LastDevice() noexcept;
    static void NotePointer() noexcept;

    // Forgets every key, button and stick (tests, restarts).
    static void Reset() noexcept;
};

// The main direction of a stick position (y up); ties go to the horizontal.
[[nodiscard]] Direction MainDirection(glm::vec2 stick) noexcept;

} // namespace engine

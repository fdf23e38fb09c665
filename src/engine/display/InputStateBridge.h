// Turns the window's key and gamepad events into the Input state the game
// reads (Input::GetKeyDown, GetPadButton, LeftStick), so the back key, the
// arrows and a controller reach the game without it knowing the platform.
// One per display, made by the program's main function for the run; it stops
// listening when it goes.
#pragma once

namespace engine {

class Display;
struct InputEvent;

class InputStateBridge {
public:
    explicit InputStateBridge(Display& display);
    ~InputStateBridge();
    InputStateBridge(const InputStateBridge&) = delete;
    InputStateBridge& operator=(const InputStateBridge&) = delete;

    // Applies `event` to Input, if it is a key, button or stick event.
    static void Forward(const InputEvent& event);

private:
    Display& _display;
    int _listener = 0;
};

} // namespace engine

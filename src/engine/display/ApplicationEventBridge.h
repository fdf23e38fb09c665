// Turns the window's focus and background events into the ApplicationEvents
// everything else listens to, so game code hears "focus gained" without
// knowing where it came from. One per display, made by the program's main
// function for the run; it stops listening when it goes.
#pragma once

namespace engine {

class Display;
struct InputEvent;

class ApplicationEventBridge {
public:
    explicit ApplicationEventBridge(Display& display);
    ~ApplicationEventBridge();
    ApplicationEventBridge(const ApplicationEventBridge&) = delete;
    ApplicationEventBridge& operator=(const ApplicationEventBridge&) = delete;

    // Raises the application event that `event` stands for, if any.
    static void Forward(const InputEvent& event);

private:
    Display& _display;
    int _listener = 0;
};

} // namespace engine

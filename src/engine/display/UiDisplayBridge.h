// Connects the UI toolkit to a window: the window's pointer and text events
// become UI input (window pixels to canvas units), the canvas follows the
// window's size, text is measured with the renderer's fonts, and the
// renderer draws the UI's draw list each frame.
// Lives as long as both ends; removes its listener when it goes.
#pragma once

namespace engine {

class Display;
class FontLibrary;
class UiSystem;
class Window;

class UiDisplayBridge {
public:
    UiDisplayBridge(UiSystem& ui, Display& display, Window& window);
    ~UiDisplayBridge();
    UiDisplayBridge(const UiDisplayBridge&) = delete;
    UiDisplayBridge& operator=(const UiDisplayBridge&) = delete;

private:
    UiSystem& _ui;
    Display& _display;
    int _listener = 0;
    FontLibrary* _previousFonts = nullptr;
};

} // namespace engine

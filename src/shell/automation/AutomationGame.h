// What the automation session asks of the running game: its state, its UI
// tree, pointer and key injection, preferences and the camera. The session
// owns the protocol and the frame pacing; an implementation of this interface
// owns how each question reaches the game (GameAutomation for the real game,
// a fake in the session's tests).
#pragma once

#include "engine/input/Input.h"
#include "shell/automation/AutomationAnswer.h"

#include <optional>
#include <string>
#include <string_view>

namespace App {

enum class PointerPhase { Down, Move, Up };

// Where a tap would land, or why there is nothing to tap.
struct TapTarget {
    bool found = false;
    double x = 0.0, y = 0.0; // canvas point
    std::string error;       // set when not found
};

class AutomationGame {
public:
    virtual ~AutomationGame() = default;

    // The answer members of `state`: screen, match, dialogs, locked, timeScale,
    // replay (a kick's replay runs).
    [[nodiscard]] virtual AutomationJson State() = 0;
    // The screen state name (e.g. "Home").
    [[nodiscard]] virtual std::string ScreenState() = 0;
    // The screen of that state is built and waits for the user.
    [[nodiscard]] virtual bool IsScreenReady() = 0;
    // The match state name, empty outside a match.
    [[nodiscard]] virtual std::string MatchState() = 0;
    // The answer members of `dump`: screen and items.
    [[nodiscard]] virtual AutomationJson Dump() = 0;

    // The centre of a visible, interactable button or toggle that a pointer
    // at that point would reach (nothing covering it, the screen not locked).
    [[nodiscard]] virtual TapTarget FindTapTarget(std::string_view path) = 0;
    [[nodiscard]] virtual TapTarget FindTapTargetByText(std::string_view text) = 0;
    // Queues a pointer event at a canvas point for the coming frame.
    virtual void InjectPointer(PointerPhase phase, double x, double y) = 0;
    // A key, a pad button or the left stick (y up) as the coming frame sees it.
    virtual void InjectKey(engine::Key key, bool down) = 0;
    virtual void InjectPadButton(engine::PadButton button, bool down) = 0;
    virtual void InjectStick(float x, float y) = 0;

    // Empty optional: no such value (answered as null).
    [[nodiscard]] virtual std::optional<std::string> PrefGet(std::string_view key) = 0;
    // Empty string on success, else why it failed.
    [[nodiscard]] virtual std::string PrefSet(std::string_view key, std::string_view value) = 0;

    // The answer members of `find` (world, canvas) or an error.
    [[nodiscard]] virtual AutomationJson Find(std::string_view name, std::string& error) = 0;
    [[nodiscard]] virtual AutomationJson Project(double x, double y, double z, std::string& error) = 0;
    // Empty string on success, else why it failed.
    [[nodiscard]] virtual std::string Screenshot(std::string_view file) = 0;
    // Asks the renderer to count the pixels of the next frame; false without
    // a window (or where the driver cannot count).
    virtual bool CountPixelsNextFrame() { return false; }
    // The last drawn frame's figures: draw calls, pixels shaded by pass (when
    // counted), the screen's pixels.
    [[nodiscard]] virtual AutomationJson RenderStats() { return AutomationJson::object(); }
    // The frame drawn over the renderer's kept static layer against the same
    // frame drawn whole: writes the first to `file` and the second beside it
    // (name.whole.png); answers with how many pixels differ and by how much.
    [[nodiscard]] virtual AutomationJson LayerCheck(std::string_view file, std::string& error)
    {
        (void)file;
        error = "layer checks need a window";
        return nullptr;
    }
};

} // namespace App

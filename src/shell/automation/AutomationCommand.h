// One line of the automation protocol, parsed. The reader hands each line of
// standard input to ParseAutomationCommand; the session runs the result.
// Parsing is pure, so every command shape is unit-tested without a game.
#pragma once

#include "engine/input/Input.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace App {

enum class AutomationVerb {
    State,
    Dump,
    Tap,
    TapText,
    Press,
    Drag,
    Release,
    Swipe,
    Key,
    Pad,
    Wait,
    Frames,
    WaitFor,
    PrefGet,
    PrefSet,
    Find,
    Project,
    Screenshot,
    RenderStats,
    LayerCheck,
    Quit, // stays last: AutomationVerbCount counts up to it
};
inline constexpr size_t AutomationVerbCount = static_cast<size_t>(AutomationVerb::Quit) + 1;

enum class SwipeDirection { Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight };

struct AutomationCommand {
    AutomationVerb verb = AutomationVerb::State;
    // tap: path; tap-text: label; key, pad: key or button name; waitfor: state; pref: key;
    // find: object name; screenshot, layercheck: file.
    std::string text;
    // pref set: the value (the rest of the line, spaces kept).
    std::string value;
    // press/drag/release: canvas point; project: world point.
    double x = 0.0, y = 0.0, z = 0.0;
    // wait: seconds to let pass; waitfor: seconds before giving up; key, pad:
    // seconds to hold (0: a tap, down on one frame and up on the next).
    double seconds = 0.0;
    int64_t frames = 0;
    SwipeDirection direction = SwipeDirection::Left;
    double length = 300.0;
};

struct AutomationParseResult {
    std::optional<AutomationCommand> command;
    std::string error;  // set when the line is not a command
    bool blank = false; // empty or whitespace-only lines are skipped, not answered
};

[[nodiscard]] AutomationParseResult ParseAutomationCommand(std::string_view line);

// `key NAME`: back (also esc), up, down, left, right, enter, space.
[[nodiscard]] std::optional<engine::Key> AutomationKeyNamed(std::string_view name) noexcept;
// `pad BUTTON`: a, b, x, y, back, start, lb, rb, the cross (up, down, left,
// right) or a push of the left stick (stick-up, stick-down, stick-left,
// stick-right) held to the end and let go.
struct AutomationPadInput {
    std::optional<engine::PadButton> button;
    float stickX = 0.f, stickY = 0.f; // the stick's push (y up) when no button
};
[[nodiscard]] std::optional<AutomationPadInput> AutomationPadNamed(std::string_view name) noexcept;
// The longest hold `key` and `pad` take.
inline constexpr double MaxHoldSeconds = 60.0;

[[nodiscard]] std::optional<SwipeDirection> ParseSwipeDirection(std::string_view name) noexcept;
[[nodiscard]] std::string_view ToString(SwipeDirection direction) noexcept;

// The longest automation line accepted; longer lines are refused unread.
inline constexpr size_t MaxAutomationLineLength = 4096;
// Default seconds `waitfor` gives the state to appear.
inline constexpr double DefaultWaitForSeconds = 120.0;

} // namespace App

// One line of the automation protocol, parsed. The reader hands each line of
// standard input to ParseAutomationCommand; the session runs the result.
// Parsing is pure, so every command shape is unit-tested without a game.
#pragma once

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
    Wait,
    Frames,
    WaitFor,
    PrefGet,
    PrefSet,
    Find,
    Project,
    Screenshot,
    RenderStats,
    Quit, // stays last: AutomationVerbCount counts up to it
};
inline constexpr size_t AutomationVerbCount = static_cast<size_t>(AutomationVerb::Quit) + 1;

enum class SwipeDirection { Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight };

struct AutomationCommand {
    AutomationVerb verb = AutomationVerb::State;
    // tap: path; tap-text: label; key: key name; waitfor: state; pref: key;
    // find: object name; screenshot: file.
    std::string text;
    // pref set: the value (the rest of the line, spaces kept).
    std::string value;
    // press/drag/release: canvas point; project: world point.
    double x = 0.0, y = 0.0, z = 0.0;
    // wait: seconds to let pass; waitfor: seconds before giving up.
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

[[nodiscard]] std::optional<SwipeDirection> ParseSwipeDirection(std::string_view name) noexcept;
[[nodiscard]] std::string_view ToString(SwipeDirection direction) noexcept;

// The longest automation line accepted; longer lines are refused unread.
inline constexpr size_t MaxAutomationLineLength = 4096;
// Default seconds `waitfor` gives the state to appear.
inline constexpr double DefaultWaitForSeconds = 120.0;

} // namespace App

// Lines of text from outside the game, read off the frame loop. On the
// desktop a detached thread blocks on the stream (a process that quits while
// it waits on a terminal must not hang on it); in the browser the page hands
// lines over through window.vantaro, and the stream is not read.
#pragma once

#include <functional>
#include <string>

namespace engine::platform {

// Calls `onLine` for each line and then `onEnd` once at end of input. On the
// desktop `readLine` takes each line off the stream (false at its end), on
// the reader thread, where `onLine` and `onEnd` run too: all must be
// thread-safe. A line from the page longer than `maxLength` is cut to
// maxLength + 1 characters, so a caller can tell it was too long.
void ReadLines(size_t maxLength, std::function<bool(std::string&)> readLine, std::function<void(std::string)> onLine,
               std::function<void()> onEnd);

} // namespace engine::platform

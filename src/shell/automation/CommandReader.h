// The lines of automation commands, gathered off the frame loop. The
// platform's line reader (a thread blocking on standard input on the desktop)
// queues each line, so a windowed run keeps drawing while no command comes;
// the session takes lines from the queue in the frame's input phase. Tests
// feed a queue directly.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace App {

// A thread-safe queue of lines with an end marker.
class CommandQueue {
public:
    void Push(std::string line);
    // No more lines will come (end of input).
    void Close();

    // The next line, if one is queued.
    [[nodiscard]] std::optional<std::string> TryPop();
    // Waits up to `timeout` for a line; empty when none came or the queue is
    // closed and drained.
    [[nodiscard]] std::optional<std::string> WaitPop(std::chrono::milliseconds timeout);
    // Closed and every line taken.
    [[nodiscard]] bool IsFinished() const;

private:
    mutable std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<std::string> _lines;
    bool _closed = false;
};

class CommandReader {
public:
    // Starts reading `input` line by line into the queue (see
    // engine::platform::ReadLines), closing it at end of input.
    static std::shared_ptr<CommandQueue> StartThread(std::istream& input);

    // Reads up to the next newline, keeping at most `limit` + 1 characters
    // (so a longer line still shows as too long) and skipping the rest unread
    // into memory. False at the end of input with nothing read.
    static bool ReadLine(std::istream& input, std::string& line, size_t limit);
};

} // namespace App

// The reader thread and its queue.
#include "shell/automation/CommandReader.h"

#include "shell/automation/AutomationCommand.h"

#include "engine/platform/LineReader.h"

namespace App {

// The lock covers only the push, so a thread woken by the notify can take the mutex at once.
void CommandQueue::Push(std::string line)
{
    {
        std::lock_guard lock(_mutex);
        _lines.push_back(std::move(line));
    }
    _ready.notify_one();
}

void CommandQueue::Close()
{
    {
        std::lock_guard lock(_mutex);
        _closed = true;
    }
    // Wakes all waiters, because after the close none of them has a reason to sit out its timeout.
    _ready.notify_all();
}

std::optional<std::string> CommandQueue::TryPop()
{
    std::lock_guard lock(_mutex);
    if (_lines.empty())
        return std::nullopt;
    std::string line = std::move(_lines.front());
    _lines.pop_front();
    return line;
}

std::optional<std::string> CommandQueue::WaitPop(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(_mutex);
    // Passing on _closed as well ends the wait early at end of input. Lines queued before the
    // close are still handed out first.
    _ready.wait_for(lock, timeout, [this] { return !_lines.empty() || _closed; });
    if (_lines.empty())
        return std::nullopt;
    std::string line = std::move(_lines.front());
    _lines.pop_front();
    return line;
}

bool CommandQueue::IsFinished() const
{
    std::lock_guard lock(_mutex);
    return _closed && _lines.empty();
}

bool CommandReader::ReadLine(std::istream& input, std::string& line, size_t limit)
{
    line.clear();
    std::streambuf* buffer = input.rdbuf();
    if (!buffer) {
        input.setstate(std::ios::badbit);
        return false;
    }
    bool any = false;
    while (true) {
        // Reading the stream buffer directly leaves the stream's state untouched, so the bits are
        // set by hand here.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            input.setstate(std::ios::eofbit);
            return any;
        }
        // Set before the newline test, so a blank line returns true with an empty string, unlike
        // end of input.
        any = true;
        if (c == '\n')
            return true;
        // With a limit of 5, sizes 0 to 5 pass, so six characters are kept and later ones dropped.
        if (line.size() <= limit)
            line.push_back(static_cast<char>(c));
    }
}

std::shared_ptr<CommandQueue> CommandReader::StartThread(std::istream& input)
{
    // Shared by both callbacks and the caller. The input is only referenced, so it must outlive
    // the reading.
    auto queue = std::make_shared<CommandQueue>();
    // An endless line is cut as it is read, never held whole; the parser refuses it.
    engine::platform::ReadLines(
        MaxAutomationLineLength, [&input](std::string& line) { return ReadLine(input, line, MaxAutomationLineLength); },
        [queue](std::string line) { queue->Push(std::move(line)); }, [queue] { queue->Close(); });
    return queue;
}

} // namespace App

// The reader thread and its queue.
#include "shell/automation/CommandReader.h"

#include "shell/automation/AutomationCommand.h"

#include <thread>

namespace App {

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

std::shared_ptr<CommandQueue> CommandReader::StartThread(std::istream& input)
{
    auto queue = std::make_shared<CommandQueue>();
    std::thread([queue, &input] {
        std::string line;
        while (std::getline(input, line)) {
            // An endless line is cut rather than held in memory; the parser refuses it.
            if (line.size() > MaxAutomationLineLength)
                line.resize(MaxAutomationLineLength + 1);
            queue->Push(std::move(line));
        }
        queue->Close();
    }).detach();
    return queue;
}

} // namespace App

// Log fan-out to the platform log and the capture sinks.
#include "engine/core/Log.h"

#include "engine/platform/PlatformLog.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::mutex mutex;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool platformOutput = true;
};

LogState& State()
{
    static LogState state;
    return state;
}

} // namespace

std::string_view ToString(LogPriority priority) noexcept
{
    switch (priority) {
    case LogPriority::Trace: return "TRACE";
    case LogPriority::Info: return "INFO";
    case LogPriority::Success: return "SUCCESS";
    case LogPriority::Warning: return "WARNING";
    case LogPriority::Error: return "ERROR";
    case LogPriority::Force: return "FORCE";
    }
    return "INFO";
}

void Log::Write(LogPriority priority, std::string_view text)
{
    auto& state = State();
    std::vector<SinkEntry> sinks;
    bool platform = false;
    {
        std::lock_guard lock(state.mutex);
        sinks = state.sinks;
        platform = state.platformOutput;
    }
    if (platform)
        platform::WritePlatformLog(priority, text);
    for (auto& entry : sinks)
        entry.sink(priority, text);
}

int Log::AddSink(Sink sink)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetPlatformOutput(bool enabled) noexcept
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.platformOutput = enabled;
}

} // namespace engine

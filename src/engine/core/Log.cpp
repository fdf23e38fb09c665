// Log fan-out to the platform log and the capture sinks.
#include "engine/core/Log.h"

#include <cstdio>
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
    Log::Sink platformWriter;
};

// Built on the first call, so code that logs during static initialisation finds a ready mutex and
// list whatever the order of the source files.
LogState& State()
{
    static LogState state;
    return state;
}

// SDL's desktop form, so a line reads the same before and after the
// platform takes over.
void WriteStandardError(LogPriority priority, std::string_view text)
{
    const char* prefix = "INFO";
    switch (priority) {
    case LogPriority::Trace: prefix = "VERBOSE"; break;
    case LogPriority::Info:
    case LogPriority::Success:
    case LogPriority::Force: prefix = "INFO"; break;
    case LogPriority::Warning: prefix = "WARN"; break;
    case LogPriority::Error: prefix = "ERROR"; break;
    }
    // The text is a view and need not end in a null character, so its length goes along as the
    // precision.
    std::fprintf(stderr, "%s: %.*s\n", prefix, static_cast<int>(text.size()), text.data());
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
    Sink writer;
    {
        // The lock covers only the copying; the callbacks run after it is released. The mutex is
        // not recursive, so a sink that logs, or adds or removes a sink, would deadlock if called
        // under it. The price is that a sink removed meanwhile can still get the line being
        // written.
        std::lock_guard lock(state.mutex);
        sinks = state.sinks;
        platform = state.platformOutput;
        if (platform)
            writer = state.platformWriter;
    }
    if (platform) {
        if (writer)
            writer(priority, text);
        else
            WriteStandardError(priority, text);
    }
    for (auto& entry : sinks)
        entry.sink(priority, text);
}

int Log::AddSink(Sink sink)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer sink.
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Matched by id because std::function objects cannot be compared with each other; an unknown
    // id removes nothing.
    std::erase_if(state.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetPlatformOutput(bool enabled) noexcept
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.platformOutput = enabled;
}

void Log::SetPlatformWriter(Sink writer)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.platformWriter = std::move(writer);
}

} // namespace engine

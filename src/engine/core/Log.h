// The engine's log: every line of the program goes through Log::Write, which
// hands it to the platform log and to any capture sinks (tests read what was
// logged through them). The platform installs its writer (SDL's log, logcat
// on a phone) at start-up; until then, and in programs without a platform,
// lines go to standard error in the same form SDL writes them on a desktop.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogPriority { Trace, Info, Success, Warning, Error, Force };

[[nodiscard]] std::string_view ToString(LogPriority priority) noexcept;

class Log {
public:
    using Sink = std::function<void(LogPriority, std::string_view)>;

    // Writes one line. Safe to call before the platform is initialised.
    static void Write(LogPriority priority, std::string_view text);

    // Sinks see every line in order; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Whether lines also go to the platform log (tests may silence it).
    static void SetPlatformOutput(bool enabled) noexcept;
    // Where the platform log writes; null restores standard error.
    static void SetPlatformWriter(Sink writer);
};

} // namespace engine

/*
 * Registers a sink with the engine log and copies each line it receives into _lines, which the
 * search methods scan for plain, case-sensitive substrings. The sink captures this object's
 * address, so the object must stay where it is and the destructor must remove the sink.
 */
#include "support/LogCapture.h"

#include <cstdlib>

namespace testing_support {

LogCapture::LogCapture(bool silencePlatform)
{
    // VANTARO_TEST_LOG=1 keeps the log visible while debugging a test.
    const char* show = std::getenv("VANTARO_TEST_LOG");
    // Remembered so that the destructor turns the platform output back on only if this object
    // turned it off.
    _silenced = silencePlatform && !(show && *show == '1');
    if (_silenced)
        engine::Log::SetPlatformOutput(false);
    _sinkId = engine::Log::AddSink([this](engine::LogPriority p, std::string_view text) {
        _lines.push_back({p, std::string(text)});
    });
}

LogCapture::~LogCapture()
{
    engine::Log::RemoveSink(_sinkId);
    if (_silenced)
        engine::Log::SetPlatformOutput(true);
}

bool LogCapture::Contains(std::string_view fragment) const
{
    return Count(fragment) > 0;
}

bool LogCapture::Contains(engine::LogPriority priority, std::string_view fragment) const
{
    for (const auto& line : _lines)
        if (line.priority == priority && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const
{
    int n = 0;
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos)
            ++n;
    return n;
}

std::string LogCapture::All() const
{
    std::string out;
    for (const auto& line : _lines) {
        out += line.text;
        out += '\n';
    }
    return out;
}

} // namespace testing_support

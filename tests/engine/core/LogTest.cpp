// Where the log's platform output goes: the writer the platform installs,
// or standard error in SDL's desktop form until it does.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// The log's writer is global, while the one installed below captures a local vector by reference.
// Taking it off in a destructor keeps it from lasting into later tests, even if the test leaves
// early.
struct WriterReset {
    ~WriterReset() { Log::SetPlatformWriter(nullptr); }
};

TEST(LogPlatformOutput, GoesToTheInstalledWriterWhileEnabled)
{
    const WriterReset reset;
    std::vector<std::string> seen;
    Log::SetPlatformWriter([&](LogPriority p, std::string_view text) {
        seen.push_back(std::string(ToString(p)) + " " + std::string(text));
    });
    Log::Write(LogPriority::Warning, "first");
    // Lines written while the output is off are dropped, not held back: "silenced" does not turn
    // up after it is switched on again.
    Log::SetPlatformOutput(false);
    Log::Write(LogPriority::Info, "silenced");
    Log::SetPlatformOutput(true);
    Log::Write(LogPriority::Error, "second");
    EXPECT_EQ(seen, (std::vector<std::string>{"WARNING first", "ERROR second"}));
}

TEST(LogPlatformOutput, WithoutAWriterLinesGoToStandardErrorAsSdlWritesThem)
{
    Log::SetPlatformWriter(nullptr);
    struct Row {
        LogPriority priority;
        const char* expected;
    };
    // Success and Force have no word of their own in this form and come out as INFO, and Trace
    // becomes VERBOSE.
    for (const Row& row : {Row{LogPriority::Trace, "VERBOSE: line\n"}, Row{LogPriority::Info, "INFO: line\n"},
                           Row{LogPriority::Success, "INFO: line\n"}, Row{LogPriority::Warning, "WARN: line\n"},
                           Row{LogPriority::Error, "ERROR: line\n"}, Row{LogPriority::Force, "INFO: line\n"}}) {
        // Captured afresh for each row, so the comparison sees exactly one line.
        testing::internal::CaptureStderr();
        Log::Write(row.priority, "line");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), row.expected) << ToString(row.priority);
    }
}

} // namespace

/*
 * Checks how log lines are built and filtered: the class name of the context object goes in square
 * brackets before the text, and levels are compared by rank. Two tests open a LogCapture, log, and
 * then read the captured lines back, so the capture has to exist before the first call. The other
 * two ask the level comparison and the class-name helper directly and capture nothing.
 */
#include "base/Debug.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// A stand-in in nested namespaces of its own: a fake of a real game class
// would be a second definition of it once both are linked into one binary.
namespace DebugTestTypes::Single {
struct GroupProbe {
    void Qualify() const { Debug::Log("[Qualify] User team is in top two", this); }
};
} // namespace DebugTestTypes::Single

namespace {

using testing_support::LogCapture;

struct UnnamedProbe {};

TEST(Debug, ForcedLineNamesTheContextClass)
{
    LogCapture log;
    DebugTestTypes::Single::GroupProbe group;
    Debug::LogForce("x", &group);
    Debug::LogForce("plain");
    // Stops the test on a wrong count, because the lines below index into the captured list.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "[GroupProbe] x");
    EXPECT_EQ(log.Lines()[1].text, "plain");
    EXPECT_EQ(log.Lines()[0].priority, engine::LogPriority::Force);
}

TEST(Debug, LevelsFollowTheirOrder)
{
    using L = Debug::LogLevel;
    EXPECT_TRUE(Debug::CanShowAt(L::NONE, L::NONE));
    // True comes back when the first level does not rank above the second. TRACE ranks below
    // NORMAL, so swapping the two arguments swaps the answer.
    EXPECT_FALSE(Debug::CanShowAt(L::ERROR, L::NONE));
    EXPECT_FALSE(Debug::CanShowAt(L::NORMAL, L::TRACE));
    EXPECT_TRUE(Debug::CanShowAt(L::TRACE, L::NORMAL));
}

TEST(Debug, DevelopmentConfigurationWritesEveryFamily)
{
    static_assert(Debug::CurrentLevel == Debug::LogLevel::NORMAL, "tests build the development log");
    LogCapture log;
    DebugTestTypes::Single::GroupProbe{}.Qualify();
    // There is no object to pass here, so the context is made from the type alone and still gives
    // the [GroupProbe] prefix.
    Debug::LogError("[Load] bad file", LogContext::Of<DebugTestTypes::Single::GroupProbe>());
    Debug::LogTrace(42);
    Debug::LogWarning(true);
    EXPECT_TRUE(log.Contains(engine::LogPriority::Info, "[GroupProbe] [Qualify] User team is in top two"));
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[GroupProbe] [Load] bad file"));
    EXPECT_TRUE(log.Contains(engine::LogPriority::Trace, "42"));
    EXPECT_TRUE(log.Contains(engine::LogPriority::Warning, "True"));
}

TEST(Debug, ClassNamesLoseTheirNamespaces)
{
    EXPECT_EQ(LogContext::ClassName(typeid(DebugTestTypes::Single::GroupProbe)), "GroupProbe");
    EXPECT_EQ(LogContext::ClassName(typeid(std::pair<DebugTestTypes::Single::GroupProbe, int>)), "pair<GroupProbe, int>");
    EXPECT_EQ(LogContext::ClassName(typeid(UnnamedProbe)), "UnnamedProbe") << "an unnamed namespace is dropped too";
    EXPECT_EQ(LogContext::ClassName(typeid(std::pair<UnnamedProbe, DebugTestTypes::Single::GroupProbe>)),
              "pair<UnnamedProbe, GroupProbe>");
}

} // namespace

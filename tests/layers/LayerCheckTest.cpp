// The include rules: the real sources against docs/layers.txt, and the
// check itself on small made-up trees.
#include "layers/LayerRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using layers::Check;
using layers::Include;
using layers::LayerOrder;

// Puts each fault on its own line, so that a failed check prints the whole list and not just a
// count.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

TEST(LayerCheck, SourcesFollowTheWrittenOrder)
{
    const std::filesystem::path root(VANTARO_SOURCE_DIR);
    std::ifstream in(root / "docs" / "layers.txt");
    ASSERT_TRUE(in) << "docs/layers.txt is missing";
    std::stringstream text;
    text << in.rdbuf();
    const LayerOrder order = LayerOrder::Parse(text.str());
    const std::vector<Include> includes = layers::ReadIncludes(root / "src");
    // An empty list breaks no rule, so a scan that found next to nothing would pass the check
    // below. The floor of 1000 includes rules that out.
    ASSERT_GT(includes.size(), 1000u) << "the sources were not read";
    const auto faults = Check(order, includes);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// Comment and blank lines take no index, so the layers are engine/core 0, engine/time with
// engine/tasks 1, engine/platform 2, shell with match 3 and main.cpp 4. The last is a file,
// matched by its exact path.
constexpr const char* kOrder = R"(
# bottom
engine/core
engine/time engine/tasks   # one layer
engine/platform
unordered shell match
main.cpp
)";

// A made-up set of includes with the faults it must give. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct Case {
    const char* name;
    std::vector<Include> includes;
    std::vector<std::string> expected; // a piece of each fault, in order
};

class LayerCheckCases : public ::testing::TestWithParam<Case> {};

TEST_P(LayerCheckCases, FindsWhatBreaksTheOrder)
{
    const LayerOrder order = LayerOrder::Parse(kOrder);
    // Check puts the order's own errors ahead of all other faults, so one of them would shift
    // every comparison below.
    ASSERT_TRUE(order.errors.empty()) << Joined(order.errors);
    const auto faults = Check(order, GetParam().includes);
    // The loop uses a fault's position to index the expected pieces, so the counts must agree
    // before it runs.
    ASSERT_EQ(faults.size(), GetParam().expected.size()) << Joined(faults);
    for (size_t i = 0; i < faults.size(); ++i)
        EXPECT_NE(faults[i].find(GetParam().expected[i]), std::string::npos) << faults[i];
}

// One sideways include inside layer 1 is allowed, as OneWayInsideALayer shows; tasks to time and
// back again is a circle, reported once with the two includes that close it. The same pair between
// shell and match gives no fault, because their layer is unordered.
INSTANTIATE_TEST_SUITE_P(
    Includes, LayerCheckCases,
    ::testing::Values(
        Case{"Downward", {{"engine/platform/Sdl.cpp", "engine/core/Log.h", 3}, {"main.cpp", "shell/Game.h", 1}}, {}},
        Case{"OwnFolder", {{"engine/core/Log.cpp", "engine/core/Log.h", 1}}, {}},
        Case{"Upward",
             {{"engine/core/Log.cpp", "engine/platform/PlatformLog.h", 4}},
             {"src/engine/core/Log.cpp:4: #include \"engine/platform/PlatformLog.h\": engine/core may not include "
              "engine/platform"}},
        Case{"EngineIncludesGame",
             {{"engine/platform/Window.cpp", "shell/Debug.h", 7}},
             {"engine/platform/Window.cpp:7: #include \"shell/Debug.h\": engine/platform may not include shell"}},
        Case{"OneWayInsideALayer", {{"engine/tasks/Task.cpp", "engine/time/Time.h", 2}}, {}},
        Case{"CircleInsideALayer",
             {{"engine/tasks/Task.cpp", "engine/time/Time.h", 2}, {"engine/time/Time.cpp", "engine/tasks/Task.h", 5}},
             {"circle between folders:\n  src/engine/tasks/Task.cpp:2: #include \"engine/time/Time.h\"\n"
              "  src/engine/time/Time.cpp:5: #include \"engine/tasks/Task.h\""}},
        Case{"CircleInAnUnorderedLayer",
             {{"shell/A.cpp", "match/B.h", 1}, {"match/B.cpp", "shell/A.h", 1}},
             {}},
        Case{"FileInNoLayer",
             {{"engine/newthing/X.cpp", "engine/core/Log.h", 1}, {"engine/newthing/Y.cpp", "engine/core/Log.h", 1}},
             {"src/engine/newthing/X.cpp: in no layer", "src/engine/newthing/Y.cpp: in no layer"}},
        Case{"SubfolderBelongsToItsFolder", {{"engine/platform/web/WebWindow.cpp", "engine/core/Log.h", 1}}, {}}),
    [](const ::testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

TEST(LayerCheck, OrderTextFaultsAreReported)
{
    const LayerOrder order = LayerOrder::Parse("engine/core\nengine/time engine/core\nunordered\n");
    const auto faults = Check(order, {});
    ASSERT_EQ(faults.size(), 2u) << Joined(faults);
    EXPECT_NE(faults[0].find("line 2: engine/core is named twice"), std::string::npos);
    EXPECT_NE(faults[1].find("line 3: a layer without folders"), std::string::npos);
}

TEST(LayerCheck, LongestFolderWins)
{
    const LayerOrder order = LayerOrder::Parse("engine\nengine/platform\n");
    std::string folder;
    // Both engine, layer 0, and engine/platform, layer 1, hold this path; the longer name decides,
    // whatever the order of the lines.
    EXPECT_EQ(order.LayerOf("engine/platform/web/X.cpp", &folder), 1);
    EXPECT_EQ(folder, "engine/platform");
    // engine/platformer merely starts with the same letters. A folder's name must be followed by a
    // slash, so only engine holds this path.
    EXPECT_EQ(order.LayerOf("engine/platformer/X.cpp"), 0);
    EXPECT_EQ(order.LayerOf("game/X.cpp"), -1);
}

} // namespace

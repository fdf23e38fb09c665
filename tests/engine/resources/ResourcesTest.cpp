// Resource text is read only up to a size limit: a huge or damaged file is
// refused before it costs memory.
#include "engine/core/ProcessMemory.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _previousRoot = Resources::Root();
        Resources::SetRoot(_root.Path());
        fs::create_directory(_root.Path() / "Data");
    }
    void TearDown() override { Resources::SetRoot(_previousRoot); }

    // A file of `size` bytes, "[]" then spaces (sparse: no disk used for the spaces).
    void Write(const char* name, std::uintmax_t size)
    {
        const fs::path file = _root.Path() / "Data" / name;
        std::ofstream(file) << "[]";
        fs::resize_file(file, size);
    }

    testing_support::TempFolder _root;
    fs::path _previousRoot;
};

TEST_F(ResourcesTest, TextIsReadUpToTheLimitAndRefusedOverIt)
{
    struct Case {
        const char* name;
        std::uintmax_t size;
        bool loads;
    };
    const Case cases[] = {
        {"small", 2, true},
        {"at_limit", Resources::MAX_TEXT_BYTES, true},
        {"over_limit", Resources::MAX_TEXT_BYTES + 1, false},
        {"huge", std::uintmax_t{1} << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write((std::string(c.name) + ".json").c_str(), c.size);
        testing_support::LogCapture log;
        const int64_t peakBefore = engine::ProcessMemory::PeakResidentKb();
        auto text = Resources::LoadText(std::string("Data/") + c.name);
        ASSERT_EQ(text.has_value(), c.loads);
        if (c.loads) {
            EXPECT_EQ(text->size(), c.size);
            EXPECT_EQ(text->substr(0, 2), "[]");
            continue;
        }
        EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "over the limit")) << log.All();
        EXPECT_TRUE(log.Contains(c.name)) << log.All();
        // Refused before reading: no memory for the file's bytes.
        EXPECT_LT(engine::ProcessMemory::PeakResidentKb() - peakBefore, 8 * 1024);
    }
}

} // namespace

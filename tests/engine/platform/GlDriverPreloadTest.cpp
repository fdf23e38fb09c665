// The early GL driver load: where it looks, and that it is safe to call in any order.
#include "engine/platform/GlDriverPreload.h"

#include <gtest/gtest.h>

namespace {

TEST(GlDriverPreload, LooksWhereMesaLooks)
{
    struct Case {
        const char* variable;
        const char* vendorFolder;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "/usr/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu/dri"},
        {"", "/usr/lib64", "/usr/lib64/dri"},
        {"/opt/mesa/dri:/usr/lib/dri", "/usr/lib64", "/opt/mesa/dri:/usr/lib/dri"},
        {nullptr, "", ""}, // no vendor library found: nowhere to look
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::GlDriverFolders(c.variable, c.vendorFolder), c.expected) << (c.variable ? c.variable : "(unset)");
}

TEST(GlDriverPreload, WaitingWithoutAStartOrTwiceReturns)
{
    engine::FinishGlDriverPreload();
    engine::BeginGlDriverPreload();
    engine::BeginGlDriverPreload(); // a second start does nothing
    engine::FinishGlDriverPreload();
    engine::FinishGlDriverPreload();
}

} // namespace

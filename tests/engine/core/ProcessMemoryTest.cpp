// The memory readings follow what the process really holds.
#include "engine/core/ProcessMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using engine::ProcessMemory;

TEST(ProcessMemoryTest, TouchingMemoryRaisesTheResidentAndPeakSizes)
{
    const int64_t before = ProcessMemory::PeakResidentKb();
    ASSERT_GT(ProcessMemory::ResidentKb(), 0);
    // Half leaves room for the two readings not agreeing exactly.
    ASSERT_GE(before, ProcessMemory::ResidentKb() / 2);

    constexpr size_t SIZE = 64u << 20;
    auto block = std::make_unique<char[]>(SIZE);
    std::memset(block.get(), 1, SIZE); // resident only once written
    const int64_t during = ProcessMemory::ResidentKb();
    EXPECT_GE(ProcessMemory::PeakResidentKb(), before);
    EXPECT_GE(ProcessMemory::PeakResidentKb(), during);
    // The block is 64 MB, or 65536 KB, so the process must hold more than 32768 KB. The margin
    // allows for pages that are not resident when the reading is taken.
    EXPECT_GT(during, static_cast<int64_t>(SIZE / 1024) / 2);
    volatile char sink = block[SIZE - 1];
    (void)sink;
}

} // namespace

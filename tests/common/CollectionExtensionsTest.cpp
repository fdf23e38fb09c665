/*
 * Pins the shuffle down to its exact use of the random generator and checks the emptiness test
 * over containers, pointers and optionals. The tests share the engine's global generator, so each
 * shuffle test seeds it first, and the exact ones seed it again to replay the same numbers. An
 * added draw between seeding and comparing would make them fail.
 */
#include "common/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace {

using App::Legacy::CollectionExtensions;

// Gives 0 to n - 1, and an empty list for 0. A negative n must not be passed, as the cast would
// turn it into a huge size.
std::vector<int> Iota(int n)
{
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(Shuffle, DrawsNMinusOneNumbersWithBoundsNDownToTwo)
{
    for (int n : {2, 3, 7, 20, 32}) {
        engine::Random::Seed(1234 + static_cast<uint64_t>(n));
        std::vector<int> shuffled = Iota(n);
        CollectionExtensions::Shuffle(shuffled);
        // The number drawn after the shuffle shows where the generator stopped, which reveals a
        // wrong draw count even if the order happens to match.
        const int nextAfterShuffle = engine::Random::Range(0, 1'000'000);

        // The same generator state replayed by hand: bound n first, 2 last.
        engine::Random::Seed(1234 + static_cast<uint64_t>(n));
        std::vector<int> expected = Iota(n);
        // For n = 3 the first draw picks index 0 to 2 and swaps it with index 2, then the second
        // picks 0 or 1 and swaps it with index 1: two draws.
        for (int bound = n; bound > 1; --bound)
            std::swap(expected[static_cast<size_t>(engine::Random::Range(0, bound))],
                      expected[static_cast<size_t>(bound - 1)]);
        EXPECT_EQ(shuffled, expected) << n;
        EXPECT_EQ(engine::Random::Range(0, 1'000'000), nextAfterShuffle) << "draw count differs for n=" << n;
    }
}

TEST(Shuffle, TinyListsStayAndDrawNothing)
{
    for (int n : {0, 1}) {
        engine::Random::Seed(99);
        const int firstDraw = engine::Random::Range(0, 1'000'000);
        engine::Random::Seed(99);
        std::vector<int> list = Iota(n);
        CollectionExtensions::Shuffle(list);
        EXPECT_EQ(list, Iota(n));
        EXPECT_EQ(engine::Random::Range(0, 1'000'000), firstDraw);
    }
}

TEST(Shuffle, EveryOrderIsEquallyLikely)
{
    // Chi-squared over the 24 orders of four elements; 23 degrees of freedom,
    // 49.73 is the 0.1 % critical value.
    engine::Random::Seed(20260101);
    constexpr int trials = 48'000;
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < trials; ++i) {
        std::vector<int> list = Iota(4);
        CollectionExtensions::Shuffle(list);
        ++counts[list];
    }
    // An order that never came up has no entry in the map and would add nothing to the sum below,
    // so all 24 must be present first.
    ASSERT_EQ(counts.size(), 24u);
    // 48,000 trials over 24 orders give 2,000 each; an order seen 2,100 times adds 100 * 100 /
    // 2,000 = 5.
    const double expected = trials / 24.0;
    double chi2 = 0.0;
    for (const auto& [order, count] : counts)
        chi2 += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi2, 49.73);
}

TEST(IsListNullOrEmpty, AbsentEmptyAndFull)
{
    const std::vector<int>* absent = nullptr;
    const std::vector<int> empty;
    const std::vector<int> one{1};
    const std::map<int, int> emptyMap;
    EXPECT_TRUE(CollectionExtensions::IsListNullOrEmpty(absent));
    EXPECT_TRUE(CollectionExtensions::IsListNullOrEmpty(empty));
    EXPECT_TRUE(CollectionExtensions::IsListNullOrEmpty(&empty));
    EXPECT_TRUE(CollectionExtensions::IsListNullOrEmpty(emptyMap));
    EXPECT_TRUE(CollectionExtensions::IsListNullOrEmpty(std::shared_ptr<std::vector<int>>()));
    EXPECT_TRUE(CollectionExtensions::IsListNullOrEmpty(std::optional<std::vector<int>>()));
    EXPECT_FALSE(CollectionExtensions::IsListNullOrEmpty(one));
    EXPECT_FALSE(CollectionExtensions::IsListNullOrEmpty(&one));
    EXPECT_FALSE(CollectionExtensions::IsListNullOrEmpty(std::make_shared<std::vector<int>>(one)));
    EXPECT_FALSE(CollectionExtensions::IsListNullOrEmpty(std::map<int, int>{{1, 2}}));
}

} // namespace

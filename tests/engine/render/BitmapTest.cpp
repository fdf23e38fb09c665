// Pixel blocks and the glyph sheet packer.
#include "engine/render/Bitmap.h"
#include "engine/render/ShelfPacker.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Cells outside the bitmap are harmless in both directions: a write there changes nothing and a
// read gives a default Rgba8.
TEST(Bitmap, ReadsWritesFlipsAndIgnoresOutOfRange)
{
    Bitmap b(3, 2, {1, 2, 3, 4});
    b.Set(0, 0, {255, 0, 0, 255});
    b.Set(-1, 0, {9, 9, 9, 9});
    // With a width of 3 the last column is 2, so x = 3 is the first one outside, where an
    // off-by-one bounds check would show.
    b.Set(3, 1, {9, 9, 9, 9});
    EXPECT_EQ(b.At(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(b.At(2, 1), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(b.At(5, 5), (Rgba8{}));
    b.FlipVertically();
    // With two rows the flip swaps row 0 and row 1, so the red pixel keeps its x and moves from y
    // = 0 to y = 1.
    EXPECT_EQ(b.At(0, 1), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(b.At(0, 0), (Rgba8{1, 2, 3, 4}));
}

TEST(Bitmap, DownsamplingAveragesWithoutDarkeningEdges)
{
    Bitmap b(2, 2, {});
    b.Set(0, 0, {200, 100, 0, 255});
    b.Set(1, 1, {200, 100, 0, 255}); // the other two are transparent black
    Bitmap small = b.Downsampled(2);
    ASSERT_EQ(small.Width(), 1);
    // Colour is weighted by alpha, so the two clear pixels add nothing to it and 200, 100, 0
    // survives; a plain mean would halve it to 100, 50, 0. Alpha is the plain mean, 510 / 4 =
    // 127.5, rounded up to 128.
    EXPECT_EQ(small.At(0, 0), (Rgba8{200, 100, 0, 128}));
}

TEST(ShelfPacker, PlacesWithoutOverlapUntilFullThenResets)
{
    ShelfPacker packer(32, 16, 1);
    std::vector<glm::ivec4> placed;
    // The loop ends only when Insert returns no position, so a full sheet has to be reported that
    // way.
    while (auto at = packer.Insert(7, 7))
        placed.push_back({at->x, at->y, 7, 7});
    EXPECT_EQ(placed.size(), 8u); // 4 per row of 8 px, 2 rows
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_LE(placed[i].x + 7, 32);
        EXPECT_LE(placed[i].y + 7, 16);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            // Two rectangles are apart when one ends at or before the other's start on either
            // axis; sharing an edge is allowed.
            bool apart = placed[i].x + 7 <= placed[j].x || placed[j].x + 7 <= placed[i].x
                || placed[i].y + 7 <= placed[j].y || placed[j].y + 7 <= placed[i].y;
            EXPECT_TRUE(apart);
        }
    }
    EXPECT_FALSE(packer.Insert(40, 2)); // wider than the sheet
    packer.Reset();
    EXPECT_EQ(packer.Insert(7, 7), glm::ivec2(0, 0));
}

} // namespace

namespace {

TEST(Bitmap, TintMultipliesEveryChannel)
{
    Bitmap b(2, 1, {255, 255, 255, 255});
    b.Set(1, 0, {128, 64, 0, 128});
    // Factors run from 0 to 1 per channel and results are rounded: 255 * 0.5 = 127.5 becomes 128,
    // and 64 * 0.5 = 32.
    b.Tint({1.0f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(b.At(0, 0), (Rgba8{255, 128, 0, 255}));
    EXPECT_EQ(b.At(1, 0), (Rgba8{128, 32, 0, 128}));
}

TEST(Bitmap, CompositeLaysTheTopOverAsBlendingWould)
{
    struct Case {
        Rgba8 below, top, expected;
    };
    // Colours are not premultiplied. In the last row the top covers 128 / 255, about 0.5, leaving
    // 64 of the lower alpha, so alpha is 128 + 64 = 192; red is 200 * 128 / 192 = 133 and blue 200
    // * 64 / 192 = 67.
    const Case cases[] = {
        {{10, 20, 30, 255}, {0, 0, 0, 0}, {10, 20, 30, 255}},           // clear top: unchanged
        {{10, 20, 30, 255}, {200, 100, 0, 255}, {200, 100, 0, 255}},    // solid top: replaces
        {{0, 0, 0, 255}, {200, 100, 0, 128}, {100, 50, 0, 255}},        // half over solid
        {{0, 0, 0, 0}, {200, 100, 0, 128}, {200, 100, 0, 128}},         // over nothing: its own colour
        {{0, 0, 200, 128}, {200, 0, 0, 128}, {133, 0, 67, 192}},        // half over half
    };
    for (const Case& c : cases) {
        Bitmap below(1, 1, c.below);
        Bitmap top(2, 2, c.top); // larger than below: the rest is ignored
        below.Composite(top);
        const Rgba8 got = below.At(0, 0);
        // One step of slack per channel leaves the rounding of the blend open.
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        EXPECT_NEAR(got.a, c.expected.a, 1);
    }
}

} // namespace

// Pixel blocks and the glyph sheet packer.
#include "engine/render/Bitmap.h"
#include "engine/render/ShelfPacker.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(Bitmap, ReadsWritesFlipsAndIgnoresOutOfRange)
{
    Bitmap b(3, 2, {1, 2, 3, 4});
    b.Set(0, 0, {255, 0, 0, 255});
    b.Set(-1, 0, {9, 9, 9, 9});
    b.Set(3, 1, {9, 9, 9, 9});
    EXPECT_EQ(b.At(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(b.At(2, 1), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(b.At(5, 5), (Rgba8{}));
    b.FlipVertically();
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
    EXPECT_EQ(small.At(0, 0), (Rgba8{200, 100, 0, 128}));
}

TEST(ShelfPacker, PlacesWithoutOverlapUntilFullThenResets)
{
    ShelfPacker packer(32, 16, 1);
    std::vector<glm::ivec4> placed;
    while (auto at = packer.Insert(7, 7))
        placed.push_back({at->x, at->y, 7, 7});
    EXPECT_EQ(placed.size(), 8u); // 4 per row of 8 px, 2 rows
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_LE(placed[i].x + 7, 32);
        EXPECT_LE(placed[i].y + 7, 16);
        for (size_t j = i + 1; j < placed.size(); ++j) {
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

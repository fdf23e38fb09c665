// The drawn icons: each name gives a full-size picture with a shape on a clear
// ground, unknown names give none, and the table's arrows point the right way.
#include "screens/IconArt.h"

#include <gtest/gtest.h>

namespace {

using App::IconArt;

// The mean row of the pixels that pass `test`; -1 when none does.
double MeanRow(const engine::Bitmap& b, bool (*test)(engine::Rgba8))
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (test(b.At(x, y))) {
                sum += y;
                ++count;
            }
    return count ? sum / count : -1.0;
}

TEST(IconArt, EveryIconIsAShapeOnAClearGround)
{
    for (const char* name : {IconArt::COIN, IconArt::CUP, IconArt::BACK, IconArt::SETTINGS, IconArt::RANK_UP,
                             IconArt::RANK_DOWN, IconArt::PADLOCK}) {
        const engine::Bitmap b = IconArt::Paint(name);
        ASSERT_EQ(b.Width(), IconArt::SIZE) << name;
        ASSERT_EQ(b.Height(), IconArt::SIZE) << name;
        int clear = 0, solid = 0;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                clear += b.At(x, y).a == 0 ? 1 : 0;
                solid += b.At(x, y).a == 255 ? 1 : 0;
            }
        EXPECT_GT(clear, b.Width() * b.Height() / 10) << name << ": no clear ground";
        EXPECT_GT(solid, b.Width() * b.Height() / 20) << name << ": no shape";
    }
    EXPECT_TRUE(IconArt::Paint("NoSuchIcon").Empty());
}

TEST(IconArt, TheUpArrowIsGreenAndWidestAtTheBottomTheDownArrowRedAndWidestAtTheTop)
{
    auto green = [](engine::Rgba8 p) { return p.a == 255 && p.g > 150 && p.r < 120; };
    auto red = [](engine::Rgba8 p) { return p.a == 255 && p.r > 150 && p.g < 120; };
    const engine::Bitmap up = IconArt::Paint(IconArt::RANK_UP);
    const engine::Bitmap down = IconArt::Paint(IconArt::RANK_DOWN);
    const double middle = IconArt::SIZE / 2.0;
    // A triangle's area lies towards its base: below the middle for up, above for down.
    EXPECT_GT(MeanRow(up, green), middle);
    EXPECT_LT(MeanRow(down, red), middle);
    EXPECT_LT(MeanRow(up, red), 0.0) << "no red in the up arrow";
    EXPECT_LT(MeanRow(down, green), 0.0) << "no green in the down arrow";
}

} // namespace

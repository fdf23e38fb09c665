// The stadium's painted textures can be painted again, so the GPU may hold
// their only copy (a new GL context has them made again); the dressed crowd
// is made again from its layers, whose own CPU copies go once dressed.
#include "match/StadiumArt.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using App::Stadium::StadiumArt;

bool Same(const engine::Bitmap& a, const engine::Bitmap& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() && !a.Empty()
           && std::memcmp(a.Data(), b.Data(), a.ByteSize()) == 0;
}

TEST(StadiumArt, PaintedTexturesAreMadeAgainTheSame)
{
    for (const auto& texture : {StadiumArt::BallPanels(), StadiumArt::NetGrid(), StadiumArt::Glow()}) {
        ASSERT_TRUE(texture->HasSource());
        const auto again = texture->Remake();
        ASSERT_TRUE(again);
        EXPECT_TRUE(Same(*again, texture->Pixels()));
    }

    const engine::Color red{0.9f, 0.1f, 0.1f, 1.0f};
    const auto shirts = StadiumArt::CrowdFrame(1, false);
    const auto faces = StadiumArt::CrowdFrame(1, true);
    const auto dressed = StadiumArt::DressedCrowd(shirts, faces, red);
    EXPECT_TRUE(shirts->Pixels().Empty()) << "the layers are templates: their CPU copies go";
    EXPECT_TRUE(faces->Pixels().Empty());
    EXPECT_EQ(StadiumArt::DressedCrowd(shirts, faces, red), dressed) << "one texture per layer pair and colour";

    const engine::Bitmap first = dressed->Pixels();
    ASSERT_FALSE(first.Empty());
    dressed->DropPixels(); // as the renderer does once the GPU has them
    EXPECT_TRUE(dressed->Pixels().Empty());
    const auto remade = dressed->Remake();
    ASSERT_TRUE(remade);
    EXPECT_TRUE(Same(*remade, first));

    // Another colour is dressed from the layers painted again.
    const auto blue = StadiumArt::DressedCrowd(shirts, faces, {0.1f, 0.1f, 0.9f, 1.0f});
    ASSERT_FALSE(blue->Pixels().Empty());
    EXPECT_FALSE(Same(blue->Pixels(), first));
    EXPECT_EQ(blue->Width(), first.Width());
}

} // namespace

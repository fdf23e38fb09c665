// The colour formulas against published figures: WCAG's contrast of known
// pairs, CIEDE2000 against the test pairs of Sharma, Wu & Dalal (2005), Lab
// of the sRGB primaries, and the deuteranopia simulation, which must merge a
// red and a green of like lightness while keeping blue from yellow.
#include "engine/core/ColorScience.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::LabColor;

Color Hex(unsigned v) { return {((v >> 16) & 0xff) / 255.f, ((v >> 8) & 0xff) / 255.f, (v & 0xff) / 255.f, 1.f}; }

TEST(ColorScience, ContrastRatiosOfKnownPairs)
{
    struct Case {
        Color a, b;
        double ratio;
    };
    const Case cases[] = {
        {Color::White(), Color::Black(), 21.0},
        {Color::Black(), Color::White(), 21.0}, // order does not matter
        {Hex(0x767676), Color::White(), 4.54},  // the lightest grey that reads on white
        {Hex(0x777777), Color::White(), 4.48},
        {Hex(0xff0000), Color::White(), 4.00},
        {Hex(0x0000ff), Color::White(), 8.59},
        {Hex(0x336699), Hex(0x336699), 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::ContrastRatio(c.a, c.b), c.ratio, 0.005) << c.ratio;
    EXPECT_NEAR(engine::RelativeLuminance(Hex(0x808080)), 0.2159, 1e-4);
}

TEST(ColorScience, OverBlendsByTheTopAlpha)
{
    const Color half{1.f, 1.f, 1.f, 0.5f};
    const Color out = engine::Over(half, Color::Black());
    EXPECT_FLOAT_EQ(out.r, 0.5f);
    EXPECT_FLOAT_EQ(out.a, 1.f);
    // Two translucent layers make one that lets less through.
    const Color both = engine::Over({1.f, 0.f, 0.f, 0.5f}, {0.f, 0.f, 1.f, 0.5f});
    EXPECT_FLOAT_EQ(both.a, 0.75f);
    EXPECT_NEAR(both.r, 0.5f / 0.75f, 1e-6);
    EXPECT_NEAR(both.b, 0.25f / 0.75f, 1e-6);
    // An opaque top hides what is under it; a clear one shows it.
    EXPECT_EQ(engine::Over(Color::White(), Color::Black()), Color::White());
    EXPECT_EQ(engine::Over(Color::Clear(), Color::Black()), Color::Black());
}

TEST(ColorScience, ReadableOnLightensOrDarkensOnlyAsFarAsNeeded)
{
    const Color navy = Hex(0x0d1a38);
    const Color green = Hex(0x1c6b2e), red = Hex(0xd92626);
    struct Case {
        Color color, ground;
        bool lighter;
    };
    for (const Case& c : {Case{green, navy, true}, Case{red, navy, true}, Case{Hex(0xffa64d), Color::White(), false}}) {
        const Color out = engine::ReadableOn(c.color, c.ground, 4.5);
        EXPECT_GE(engine::ContrastRatio(out, c.ground), 4.5);
        EXPECT_EQ(engine::RelativeLuminance(out) > engine::RelativeLuminance(c.color), c.lighter);
        // One step less would not do: no further than needed.
        const float back = c.lighter ? 1.f : 0.f;
        const Color before{(out.r - back * 0.15f) / 0.85f, (out.g - back * 0.15f) / 0.85f, (out.b - back * 0.15f) / 0.85f, 1.f};
        EXPECT_LT(engine::ContrastRatio(before, c.ground), 4.5);
        // The hue stays: the strongest channel is still the strongest.
        EXPECT_EQ(out.g > out.r, c.color.g > c.color.r);
    }
    // Already readable: unchanged.
    EXPECT_EQ(engine::ReadableOn(Color::White(), navy, 4.5), Color::White());
}

TEST(ColorScience, LabOfThePrimariesAndWhite)
{
    struct Case {
        Color c;
        LabColor lab;
    };
    const Case cases[] = {
        {Color::White(), {100.0, 0.0, 0.0}},
        {Color::Black(), {0.0, 0.0, 0.0}},
        {Hex(0xff0000), {53.24, 80.09, 67.20}},
        {Hex(0x00ff00), {87.73, -86.18, 83.18}},
        {Hex(0x0000ff), {32.30, 79.19, -107.86}},
    };
    for (const Case& c : cases) {
        const LabColor lab = engine::ToLab(c.c);
        EXPECT_NEAR(lab.L, c.lab.L, 0.01);
        EXPECT_NEAR(lab.a, c.lab.a, 0.01);
        EXPECT_NEAR(lab.b, c.lab.b, 0.01);
    }
    EXPECT_NEAR(engine::DeltaE76({50, 0, 0}, {53, 4, 0}), 5.0, 1e-12);
}

TEST(ColorScience, DeltaE2000MatchesThePublishedTestPairs)
{
    struct Case {
        LabColor x, y;
        double dE;
    };
    const Case cases[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.4900, -0.0010}, {50.0, -2.4900, 0.0011}, 7.2195}, // hues either side of 0 degrees
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{50.0, 0.0, 0.0}, {50.0, 0.0, 0.0}, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine::DeltaE2000(c.x, c.y), c.dE, 1e-4) << c.dE;
        EXPECT_NEAR(engine::DeltaE2000(c.y, c.x), c.dE, 1e-4) << c.dE << " (swapped)";
    }
}

TEST(ColorScience, DeuteranopiaMergesRedWithGreenButNotBlueWithYellow)
{
    auto seen = [](Color a, Color b) {
        return engine::DeltaE2000(engine::ToLab(engine::SimulateDeuteranopia(a)), engine::ToLab(engine::SimulateDeuteranopia(b)));
    };
    auto normal = [](Color a, Color b) { return engine::DeltaE2000(engine::ToLab(a), engine::ToLab(b)); };
    const Color red = Hex(0xd22020), green = Hex(0x1f9e38);
    EXPECT_GT(normal(red, green), 60.0);
    EXPECT_LT(seen(red, green), 10.0);
    const Color blue = Hex(0x1f4fd0), yellow = Hex(0xf0e040);
    EXPECT_GT(seen(blue, yellow), 50.0);
    // Greys and white stay as they are.
    for (const Color grey : {Color::White(), Color::Black(), Hex(0x808080)}) {
        const Color out = engine::SimulateDeuteranopia(grey);
        EXPECT_NEAR(out.r, grey.r, 1e-3);
        EXPECT_NEAR(out.g, grey.g, 1e-3);
        EXPECT_NEAR(out.b, grey.b, 1e-3);
    }
    // Pure red as the published matrix gives it (linear 0.367, 0.280, 0).
    const Color r = engine::SimulateDeuteranopia(Hex(0xff0000));
    EXPECT_NEAR(engine::SrgbToLinear(r.r), 0.367322, 1e-5);
    EXPECT_NEAR(engine::SrgbToLinear(r.g), 0.280085, 1e-5);
    EXPECT_FLOAT_EQ(r.b, 0.f);
}

} // namespace

/*
 * Decodes gamma-coded channels to linear light, where luminance, contrast, the colour-blindness
 * matrix and the Lab conversion do their sums, while Over and ReadableOn blend the coded values
 * directly. RelativeLuminance feeds ContrastRatio, which ReadableOn asks again after each step to
 * decide whether to go on. The Delta functions take Lab values, so sRGB colours pass through ToLab
 * first. No function keeps state, so calls can come in any order.
 */
#include "engine/core/ColorScience.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double DEG = std::numbers::pi / 180.0;

double Clamp01(double v) noexcept { return std::clamp(v, 0.0, 1.0); }

// CIE f(t) of the Lab definition.
double LabF(double t) noexcept
{
    constexpr double d = 6.0 / 29.0;
    // The straight line replaces the cube root near zero, where the root's slope grows without
    // bound. Both branches give 6/29 at the switch, t = (6/29)^3, about 0.0089, so there is no
    // jump.
    return t > d * d * d ? std::cbrt(t) : t / (3.0 * d * d) + 4.0 / 29.0;
}

// Hue angle in degrees, 0 to 360; 0 for a grey.
double Hue(double a, double b) noexcept
{
    if (a == 0.0 && b == 0.0)
        return 0.0;
    const double h = std::atan2(b, a) / DEG;
    // atan2 answers between -180 and 180, so -90 becomes 270.
    return h < 0.0 ? h + 360.0 : h;
}

} // namespace

double SrgbToLinear(double c) noexcept
{
    c = Clamp01(c);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double c) noexcept
{
    // The clamp matters for SimulateDeuteranopia, whose matrix can leave the range: pure blue
    // gives a red of -0.228, which becomes 0 here.
    c = Clamp01(c);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

double RelativeLuminance(const Color& c) noexcept
{
    return 0.2126 * SrgbToLinear(c.r) + 0.7152 * SrgbToLinear(c.g) + 0.0722 * SrgbToLinear(c.b);
}

double ContrastRatio(const Color& a, const Color& b) noexcept
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black and sets the top of the scale: white against
    // black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Over(const Color& top, const Color& bottom) noexcept
{
    const float ta = std::clamp(top.a, 0.f, 1.f);
    const float ba = std::clamp(bottom.a, 0.f, 1.f);
    const float a = ta + ba * (1.f - ta);
    if (a <= 0.f)
        return Color::Clear();
    // Each colour counts by the share of it that shows, and dividing by the combined alpha takes
    // the weighting out again. White over black, both at alpha 0.5: a = 0.75 and each channel is
    // 0.5 / 0.75, about 0.67.
    auto mix = [&](float t, float b) { return (t * ta + b * ba * (1.f - ta)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

Color ReadableOn(const Color& color, const Color& ground, double least) noexcept
{
    // Towards whichever end of the scale stands out more from the ground.
    const bool darkGround = ContrastRatio(Color::White(), ground) >= ContrastRatio(Color::Black(), ground);
    const float target = darkGround ? 1.f : 0.f;
    Color c{color.r, color.g, color.b, 1.f};
    // Each step closes 15% of the remaining distance, so a channel at 0 heading for 1 goes 0.15,
    // 0.2775 and so on. The limit of 40 ends the loop when `least` is out of reach; by then about
    // 0.15% of the distance is left. A colour that already stands out enough takes no step.
    for (int step = 0; step < 40 && ContrastRatio(c, ground) < least; ++step) {
        c.r += (target - c.r) * 0.15f;
        c.g += (target - c.g) * 0.15f;
        c.b += (target - c.b) * 0.15f;
    }
    return c;
}

Color SimulateDeuteranopia(const Color& c) noexcept
{
    // Machado et al. 2009, deuteranomaly of severity 1.0, on linear RGB.
    static constexpr double M[3][3] = {{0.367322, 0.860646, -0.227968},
                                       {0.280085, 0.672501, 0.047413},
                                       {-0.011820, 0.042940, 0.968881}};
    const double in[3] = {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)};
    double out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = LinearToSrgb(M[i][0] * in[0] + M[i][1] * in[1] + M[i][2] * in[2]);
    return {static_cast<float>(out[0]), static_cast<float>(out[1]), static_cast<float>(out[2]), c.a};
}

LabColor ToLab(const Color& c) noexcept
{
    const double r = SrgbToLinear(c.r), g = SrgbToLinear(c.g), b = SrgbToLinear(c.b);
    // sRGB to XYZ, over the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // The matrix rows, divided by the white point, sum to 1, so white gives L = 100 with a and b
    // at about 0.
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE76(const LabColor& x, const LabColor& y) noexcept
{
    return std::sqrt((x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

double DeltaE2000(const LabColor& x, const LabColor& y) noexcept
{
    // Sharma, Wu & Dalal (2005), with kL = kC = kH = 1.
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Near grey g approaches 0.5 and stretches the a axis by up to half; at high chroma it fades
    // to 0. The 25^7 term keeps the division valid when both colours are grey.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
    const double c1p = std::hypot(a1, x.b), c2p = std::hypot(a2, y.b);
    const double h1p = Hue(a1, x.b), h2p = Hue(a2, y.b);

    const double dL = y.L - x.L;
    const double dC = c2p - c1p;
    double dh = 0.0;
    if (c1p * c2p != 0.0) {
        dh = h2p - h1p;
        // Takes the short way round the circle: hues 350 and 10 differ by -340, which becomes 20.
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(dh * DEG / 2.0);

    const double lMean = (x.L + y.L) / 2.0;
    const double cMean = (c1p + c2p) / 2.0;
    // A grey has hue 0, so when either colour is grey the plain sum is already the other one's hue
    // and must not be halved.
    double hMean = h1p + h2p;
    if (c1p * c2p != 0.0) {
        if (std::fabs(h1p - h2p) <= 180.0)
            hMean = (h1p + h2p) / 2.0;
        else
            hMean = h1p + h2p < 360.0 ? (h1p + h2p + 360.0) / 2.0 : (h1p + h2p - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos((hMean - 30.0) * DEG) + 0.24 * std::cos(2.0 * hMean * DEG) +
                     0.32 * std::cos((3.0 * hMean + 6.0) * DEG) - 0.20 * std::cos((4.0 * hMean - 63.0) * DEG);
    const double dTheta = 30.0 * std::exp(-((hMean - 275.0) / 25.0) * ((hMean - 275.0) / 25.0));
    const double cMeanP7 = std::pow(cMean, 7.0);
    const double rC = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7.0)));
    const double sL = 1.0 + 0.015 * (lMean - 50.0) * (lMean - 50.0) / std::sqrt(20.0 + (lMean - 50.0) * (lMean - 50.0));
    const double sC = 1.0 + 0.045 * cMean;
    const double sH = 1.0 + 0.015 * cMean * t;
    // Couples chroma and hue differences around hue 275, where dTheta peaks at 30 degrees. Its
    // size stays below 2, so the sum under the root below cannot go negative.
    const double rT = -std::sin(2.0 * dTheta * DEG) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

} // namespace engine

// Icons painted at 4x on a transparent ground and reduced for smooth edges.
// Back and settings are white (they sit on a coloured button); coin and cup
// carry their own gold, the table's movement arrows their green and red, the
// padlock its white and steel with a dark rim for the grey of locked items.
#include "screens/IconArt.h"

#include "engine/render/ShapePainter.h"
#include "engine/render/TextureLibrary.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace App {
namespace {
// Its own namespace: unity builds merge this file's local names with others'.
namespace icon_paint {

using engine::Rgba8;
using V = glm::vec2;

constexpr int SUPERSAMPLE = 4;
constexpr float S = static_cast<float>(IconArt::SIZE * SUPERSAMPLE);
constexpr Rgba8 CLEAR{0, 0, 0, 0};
constexpr Rgba8 WHITE{255, 255, 255, 255};
constexpr Rgba8 GOLD_DARK{176, 112, 16, 255};
constexpr Rgba8 GOLD{244, 184, 40, 255};
constexpr Rgba8 GOLD_LIGHT{255, 222, 120, 255};
constexpr Rgba8 STEEL{196, 204, 220, 255};
constexpr Rgba8 RIM{40, 48, 66, 255};

// Points given in units of the icon's side (0..1).
V P(float x, float y) { return {x * S, y * S}; }

void Coin(engine::ShapePainter& p)
{
    p.FillDisc(P(0.5f, 0.5f), 0.46f * S, GOLD_DARK);
    p.FillDisc(P(0.5f, 0.5f), 0.39f * S, GOLD);
    p.FillStar(P(0.5f, 0.52f), 0.25f * S, 5, GOLD_DARK);
    // A light crescent at the top left reads as shine.
    p.FillBand(P(0.27f, 0.36f), P(0.36f, 0.24f), 0.05f * S, GOLD_LIGHT);
}

void Cup(engine::ShapePainter& p)
{
    // Handles: rings either side of the bowl.
    for (float side : {-1.f, 1.f}) {
        p.FillDisc(P(0.5f + side * 0.28f, 0.34f), 0.15f * S, GOLD_DARK);
        p.FillDisc(P(0.5f + side * 0.28f, 0.34f), 0.085f * S, CLEAR);
    }
    // Bowl: a wide top narrowing into a half disc.
    p.FillRect(P(0.24f, 0.12f), P(0.76f, 0.36f), GOLD);
    p.FillDisc(P(0.5f, 0.36f), 0.26f * S, GOLD);
    p.FillRect(P(0.2f, 0.08f), P(0.8f, 0.14f), GOLD_DARK);
    // Stem and foot.
    p.FillPolygon({P(0.44f, 0.6f), P(0.56f, 0.6f), P(0.53f, 0.76f), P(0.47f, 0.76f)}, GOLD_DARK);
    p.FillRect(P(0.34f, 0.76f), P(0.66f, 0.84f), GOLD);
    p.FillRect(P(0.28f, 0.84f), P(0.72f, 0.92f), GOLD_DARK);
    p.FillStar(P(0.5f, 0.33f), 0.11f * S, 5, GOLD_LIGHT);
}

void Back(engine::ShapePainter& p)
{
    // A chevron with a shaft: the arrow points left.
    const float w = 0.13f * S;
    p.FillBand(P(0.3f, 0.5f), P(0.58f, 0.22f), w, WHITE);
    p.FillBand(P(0.3f, 0.5f), P(0.58f, 0.78f), w, WHITE);
    p.FillDisc(P(0.3f, 0.5f), w * 0.5f, WHITE);
    p.FillBand(P(0.32f, 0.5f), P(0.8f, 0.5f), w, WHITE);
    p.FillDisc(P(0.8f, 0.5f), w * 0.5f, WHITE);
}

void Settings(engine::ShapePainter& p)
{
    // A gear: eight teeth around a disc with a hole.
    const V c = P(0.5f, 0.5f);
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / teeth;
        const V d(std::cos(a), std::sin(a));
        p.FillBand(c + d * (0.2f * S), c + d * (0.42f * S), 0.13f * S, WHITE);
    }
    p.FillDisc(c, 0.31f * S, WHITE);
    p.FillDisc(c, 0.13f * S, CLEAR);
}

// Table movement: a green triangle pointing up, a red one pointing down, each
// with a dark rim so it reads on every row colour.
void RankUp(engine::ShapePainter& p)
{
    p.FillPolygon({P(0.5f, 0.08f), P(0.96f, 0.86f), P(0.04f, 0.86f)}, Rgba8{10, 24, 40, 200});
    p.FillPolygon({P(0.5f, 0.2f), P(0.84f, 0.78f), P(0.16f, 0.78f)}, Rgba8{70, 220, 90, 255});
}

void RankDown(engine::ShapePainter& p)
{
    p.FillPolygon({P(0.04f, 0.14f), P(0.96f, 0.14f), P(0.5f, 0.92f)}, Rgba8{10, 24, 40, 200});
    p.FillPolygon({P(0.16f, 0.22f), P(0.84f, 0.22f), P(0.5f, 0.8f)}, Rgba8{240, 70, 70, 255});
}

// Locked: a white body with a dark keyhole under a steel shackle, all inside a
// dark rim so the white reads on the grey of a locked item.
void Padlock(engine::ShapePainter& p)
{
    // The shackle: a thick arch whose legs go down into the body.
    std::vector<V> arch{P(0.34f, 0.6f), P(0.34f, 0.36f)};
    for (int i = 1; i < 16; ++i) {
        const float a = glm::pi<float>() * (1.f + static_cast<float>(i) / 16.f);
        arch.push_back(P(0.5f + 0.16f * std::cos(a), 0.36f + 0.16f * std::sin(a)));
    }
    arch.push_back(P(0.66f, 0.36f));
    arch.push_back(P(0.66f, 0.6f));
    auto shackle = [&p, &arch](float width, Rgba8 colour) {
        for (size_t i = 1; i < arch.size(); ++i) {
            p.FillBand(arch[i - 1], arch[i], width * S, colour);
            p.FillDisc(arch[i], width * S * 0.5f, colour);
        }
    };
    auto body = [&p](float grow, Rgba8 colour) {
        const float x0 = 0.17f - grow, x1 = 0.83f + grow, y0 = 0.48f - grow, y1 = 0.92f + grow, r = 0.08f + grow;
        p.FillRect(P(x0 + r, y0), P(x1 - r, y1), colour);
        p.FillRect(P(x0, y0 + r), P(x1, y1 - r), colour);
        for (float x : {x0 + r, x1 - r})
            for (float y : {y0 + r, y1 - r})
                p.FillDisc(P(x, y), r * S, colour);
    };
    shackle(0.18f, RIM);
    shackle(0.1f, STEEL);
    body(0.04f, RIM);
    body(0.f, WHITE);
    // Keyhole: a round head over a narrowing slot.
    p.FillDisc(P(0.5f, 0.65f), 0.07f * S, RIM);
    p.FillPolygon({P(0.465f, 0.68f), P(0.535f, 0.68f), P(0.56f, 0.82f), P(0.44f, 0.82f)}, RIM);
}

} // namespace icon_paint
} // namespace

engine::Bitmap IconArt::Paint(std::string_view name)
{
    using namespace icon_paint;
    using Painter = void (*)(engine::ShapePainter&);
    Painter painter = nullptr;
    if (name == COIN)
        painter = &Coin;
    else if (name == CUP)
        painter = &Cup;
    else if (name == BACK)
        painter = &Back;
    else if (name == SETTINGS)
        painter = &Settings;
    else if (name == RANK_UP)
        painter = &RankUp;
    else if (name == RANK_DOWN)
        painter = &RankDown;
    else if (name == PADLOCK)
        painter = &Padlock;
    if (!painter)
        return {};
    engine::Bitmap b(SIZE * icon_paint::SUPERSAMPLE, SIZE * icon_paint::SUPERSAMPLE, icon_paint::CLEAR);
    engine::ShapePainter paint(b);
    painter(paint);
    return b.Downsampled(icon_paint::SUPERSAMPLE);
}

void IconArt::Install()
{
    engine::TextureLibrary::RegisterGenerator(PATH, [](std::string_view name) -> std::optional<engine::Bitmap> {
        engine::Bitmap b = Paint(name);
        if (b.Empty())
            return std::nullopt;
        return b;
    });
}

} // namespace App

// Flag descriptors to pictures. Each layer is an array: a kind, a colour and
// numbers (see the table's comment for the units); painted at 4x and reduced.
#include "common/FlagArt.h"

#include "base/Debug.h"
#include "base/JsonNesting.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>

namespace App {
namespace {

using engine::Rgba8;
using nlohmann::json;

// Enlarges the canvas to 480 x 320 and is also the factor given to Downsampled(), so both uses
// must stay equal for a 120 x 80 result.
constexpr int SUPERSAMPLE = 4;

// Read and parsed on the first call, then kept for the run. A failed load is kept too, as an empty
// object, so its message is logged once and HasFlag() answers false from then on.
const json& Table()
{
    static const json table = [] {
        auto text = engine::Resources::LoadText("Data/flags");
        if (!text) {
            Debug::LogWarning("[FlagArt] No Data/flags table; every team gets the plain flag");
            return json::object();
        }
        if (!JsonNesting::Within(*text)) {
            Debug::LogError("[FlagArt] Data/flags is nested too deeply; every team gets the plain flag");
            return json::object();
        }
        // With exceptions switched off, bad text comes back as a discarded value. contains() is
        // false for anything but an object, so a top-level array ends in the same error.
        json parsed = json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.contains("flags") || !parsed["flags"].is_object()) {
            Debug::LogError("[FlagArt] Data/flags is not a flag table; every team gets the plain flag");
            return json::object();
        }
        return parsed["flags"];
    }();
    return table;
}

// Splits "RRGGBB" into bytes, each cast keeping the low eight bits: "FF8000" gives 255, 128, 0 at
// full opacity.
std::optional<Rgba8> ParseColor(const json& value)
{
    if (!value.is_string())
        return std::nullopt;
    const std::string& s = value.get_ref<const std::string&>();
    if (s.size() != 6)
        return std::nullopt;
    unsigned long v = 0;
    try {
        size_t used = 0;
        v = std::stoul(s, &used, 16);
        // stoul stops quietly at the first character it can't use: "12G456" stops after 2 and is
        // refused here, while "zzzzzz" throws.
        if (used != 6)
            return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    return Rgba8{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), 255};
}

// Numbers of a layer from `first` on; empty when any is missing or not a number.
std::optional<std::vector<float>> Numbers(const json& layer, size_t first, size_t count)
{
    if (layer.size() < first + count)
        return std::nullopt;
    std::vector<float> out;
    for (size_t i = first; i < first + count; ++i) {
        if (!layer[i].is_number())
            return std::nullopt;
        out.push_back(layer[i].get<float>());
    }
    return out;
}

// False means the layer was not understood, which Paint() logs before it goes on. Positions are
// fractions of the flag, with y growing from the edge at 0.
bool PaintLayer(engine::ShapePainter& paint, const json& layer, float w, float h)
{
    if (!layer.is_array() || layer.size() < 2 || !layer[0].is_string())
        return false;
    const std::string kind = layer[0];
    // Scales x by the width and y by the height. Thicknesses and disc or star sizes below use the
    // height alone, so they don't stretch with the 3:2 shape.
    auto P = [&](float x, float y) { return glm::vec2(x * w, y * h); };
    if (kind == "h" || kind == "v") {
        const size_t n = layer.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            auto c = ParseColor(layer[i + 1]);
            if (!c)
                return false;
            // Three colours give edges at 0, 1/3, 2/3 and 1; a stripe's end is computed like the
            // next one's start, so they meet without a gap.
            float a = static_cast<float>(i) / n, b = static_cast<float>(i + 1) / n;
            if (kind == "h")
                paint.FillRect(P(0, a), P(1, b), *c);
            else
                paint.FillRect(P(a, 0), P(b, 1), *c);
        }
        return true;
    }
    auto c = ParseColor(layer[1]);
    if (!c)
        return false;
    if (kind == "rect") {
        auto n = Numbers(layer, 2, 4);
        if (!n)
            return false;
        // The last two numbers are a size, turned into the far corner here: 0.25, 0.5, 0.5, 0.25
        // fills from (0.25, 0.5) to (0.75, 0.75).
        paint.FillRect(P((*n)[0], (*n)[1]), P((*n)[0] + (*n)[2], (*n)[1] + (*n)[3]), *c);
    } else if (kind == "cross") {
        auto n = Numbers(layer, 2, 3);
        if (!n)
            return false;
        // t is half the arm's thickness: 0.2 on the 320-pixel canvas gives 32, so both arms are 64
        // pixels thick.
        const float t = (*n)[2] * h * 0.5f, x = (*n)[0] * w, y = (*n)[1] * h;
        paint.FillRect({x - t, 0}, {x + t, h}, *c);
        paint.FillRect({0, y - t}, {w, y + t}, *c);
    } else if (kind == "saltire") {
        auto n = Numbers(layer, 2, 1);
        if (!n)
            return false;
        paint.FillBand({0, 0}, {w, h}, (*n)[0] * h, *c);
        paint.FillBand({0, h}, {w, 0}, (*n)[0] * h, *c);
    } else if (kind == "tri") {
        auto n = Numbers(layer, 2, 1);
        if (!n)
            return false;
        // The base is the whole edge at x = 0, and the one number says how far the tip reaches
        // across at mid-height.
        paint.FillPolygon({{0, 0}, P((*n)[0], 0.5f), {0, h}}, *c);
    } else if (kind == "disc") {
        auto n = Numbers(layer, 2, 3);
        if (!n)
            return false;
        paint.FillDisc(P((*n)[0], (*n)[1]), (*n)[2] * h, *c);
    } else if (kind == "star") {
        auto n = Numbers(layer, 2, 5);
        if (!n)
            return false;
        paint.FillStar(P((*n)[0], (*n)[1]), (*n)[2] * h, static_cast<int>((*n)[3]), *c, (*n)[4]);
    } else if (kind == "band") {
        auto n = Numbers(layer, 2, 5);
        if (!n)
            return false;
        paint.FillBand(P((*n)[0], (*n)[1]), P((*n)[2], (*n)[3]), (*n)[4] * h, *c);
    } else if (kind == "poly") {
        // Points are x, y pairs, so an odd count of numbers refuses the layer before a coordinate
        // could lose its partner.
        if ((layer.size() - 2) % 2 != 0)
            return false;
        auto n = Numbers(layer, 2, layer.size() - 2);
        if (!n)
            return false;
        std::vector<glm::vec2> pts;
        for (size_t i = 0; i + 1 < n->size(); i += 2)
            pts.push_back(P((*n)[i], (*n)[i + 1]));
        paint.FillPolygon(pts, *c);
    } else {
        return false;
    }
    return true;
}

engine::Bitmap PlainFlag()
{
    engine::Bitmap b(FlagArt::WIDTH * SUPERSAMPLE, FlagArt::HEIGHT * SUPERSAMPLE, {150, 150, 160, 255});
    engine::ShapePainter paint(b);
    paint.FillDisc({b.Width() * 0.5f, b.Height() * 0.5f}, b.Height() * 0.25f, {235, 235, 240, 255});
    return b.Downsampled(SUPERSAMPLE);
}

} // namespace

bool FlagArt::HasFlag(std::string_view teamId)
{
    // contains() must come first: operator[] on a const json has no defined result for a missing
    // key. An entry that is not an array counts as no flag.
    const json& table = Table();
    return table.contains(std::string(teamId)) && table[std::string(teamId)].is_array();
}

engine::Bitmap FlagArt::Paint(std::string_view teamId)
{
    if (!HasFlag(teamId)) {
        Debug::LogWarning("[FlagArt] [Paint] No flag for team '" + std::string(teamId) + "'; using the plain flag");
        return PlainFlag();
    }
    // Areas that no layer covers stay white. Layers are painted in table order, so a later one
    // covers an earlier one where they overlap.
    engine::Bitmap b(WIDTH * SUPERSAMPLE, HEIGHT * SUPERSAMPLE, {255, 255, 255, 255});
    engine::ShapePainter paint(b);
    const float w = static_cast<float>(b.Width()), h = static_cast<float>(b.Height());
    int index = 0;
    for (const json& layer : Table()[std::string(teamId)]) {
        if (!PaintLayer(paint, layer, w, h))
            Debug::LogWarning("[FlagArt] [Paint] Layer " + std::to_string(index) + " of '" + std::string(teamId)
                              + "' is not understood; skipped");
        ++index;
    }
    return b.Downsampled(SUPERSAMPLE);
}

void FlagArt::Install()
{
    // Paint() returns a picture for unknown ids too, so the optional handed to the library is
    // never empty.
    engine::TextureLibrary::RegisterGenerator("Textures/Flags/", [](std::string_view id) {
        return std::optional<engine::Bitmap>(Paint(id));
    });
}

} // namespace App

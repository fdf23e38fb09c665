/*
 * Paints the stadium's textures in code and builds its shared meshes and net materials. Most
 * getters keep their result in a function-local static, made on the first call and handed out as a
 * shared pointer from then on; DressedCrowd, NetMesh and the two material functions do not. The
 * painted textures go through ArtTexture, which hands the painter on for a later repaint, so a
 * painter must give the same picture each time and capture nothing by reference. The crowd takes
 * two steps: PaintCrowdFrame draws pale shirts and skin as separate layers, then DressedCrowd
 * tints the first and lays the second over it.
 */
#include "match/StadiumArt.h"

#include "engine/render/MeshFactory.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace App::Stadium {

namespace {

using engine::Bitmap;
using engine::Rgba8;
using engine::Texture;
using engine::TextureFilter;
using engine::TextureSettings;
using engine::TextureWrap;

// A small fixed hash: the same grain and faces on every run.
uint32_t ArtHash(uint32_t x)
{
    // Shifts and multiplications spread each input bit over the whole word, because callers cut
    // small fields out of it with >> and %. Unsigned overflow wraps, so the result is the same on
    // every platform. Zero hashes to zero; the + 3U in PaintCrowdFrame keeps person 0 away from
    // that.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Takes the low 16 bits over 65535, so the result runs from 0 to 1 with both ends possible. The
// casts come before the multiplications so that large or negative coordinates wrap instead of
// overflowing a signed int.
float ArtNoise(int x, int y, uint32_t seed) { return float(ArtHash(uint32_t(x) * 73856093U ^ uint32_t(y) * 19349663U ^ seed) & 0xffff) / 65535.0f; }

// Clamped before the cast, since converting a float outside the byte's range is undefined. The
// fraction is dropped: 254.9 gives 254, and 300 gives 255.
uint8_t ArtByte(float v) { return uint8_t(std::clamp(v, 0.0f, 255.0f)); }

// Painted now, and again by the renderer when a new GL context needs the
// pixels: the GPU holds the only copy meanwhile.
std::shared_ptr<const Texture> ArtTexture(std::function<Bitmap()> paint, TextureWrap wrap,
                                          TextureFilter filter = TextureFilter::Linear)
{
    // Painted in its own statement, before the painter is moved into the remake callback below.
    // Inside the argument list the order of evaluation is not fixed, and the call could meet a
    // function already moved from.
    Bitmap pixels = paint();
    return Texture::Create(std::move(pixels), TextureSettings{filter, wrap, true},
                           [paint = std::move(paint)] { return std::optional<Bitmap>(paint()); });
}

void ArtDisc(Bitmap& b, float cx, float cy, float r, Rgba8 c)
{
    // Walks a box one pixel larger than the disc and tests pixel centres, hence the + 0.5f.
    // Nothing is clipped here: a disc near the border can pass coordinates outside the bitmap to
    // Set.
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x)
            if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r) b.Set(x, y, c);
}

void ArtRect(Bitmap& b, int x0, int y0, int x1, int y1, Rgba8 c)
{
    // x1 and y1 are exclusive, so the width is x1 - x0, and a rectangle with x1 <= x0 or y1 <= y0
    // paints nothing.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) b.Set(x, y, c);
}

} // namespace

std::shared_ptr<const Texture> StadiumArt::NetGrid()
{
    static const std::shared_ptr<const Texture> texture = ArtTexture([] {
        // One mesh cell; the net's uv run in metres, tiled at 12 cm.
        Bitmap b(16, 16, {0, 0, 0, 0});
        // Lines run along two edges only; repeating the tile closes the other two sides of each
        // mesh. Two of 16 pixels over 12 cm make a cord 1.5 cm thick. The other pixels keep alpha
        // 0, which the cutout in DefaultNetMaterial discards.
        for (int i = 0; i < 16; ++i) {
            b.Set(i, 0, {250, 250, 250, 255});
            b.Set(i, 1, {235, 235, 235, 255});
            b.Set(0, i, {250, 250, 250, 255});
            b.Set(1, i, {235, 235, 235, 255});
        }
        return b;
    }, TextureWrap::Repeat);
    return texture;
}

std::shared_ptr<const Texture> StadiumArt::BallPanels()
{
    static const std::shared_ptr<const Texture> texture = ArtTexture([] {
        // Pentagon centres: the icosahedron's vertices; hexagon centres: its faces.
        const float p = (1.0f + std::sqrt(5.0f)) * 0.5f;
        std::vector<glm::vec3> pent;
        for (float a : {-1.0f, 1.0f})
            for (float c : {-p, p}) {
                // Each pass adds one sign choice of (0, 1, p) in its three cyclic orders, so four
                // passes give 12 directions. They are normalised because the dot products below
                // are read as cosines.
                pent.push_back(glm::normalize(glm::vec3(0, a, c)));
                pent.push_back(glm::normalize(glm::vec3(a, c, 0)));
                pent.push_back(glm::normalize(glm::vec3(c, 0, a)));
            }
        std::vector<glm::vec3> hex;
        for (float a : {-1.0f, 1.0f})
            for (float b2 : {-1.0f, 1.0f})
                for (float c : {-1.0f, 1.0f}) hex.push_back(glm::normalize(glm::vec3(a, b2, c)));
        const float q = 1.0f / p;
        for (float a : {-1.0f, 1.0f})
            for (float c : {-1.0f, 1.0f}) {
                hex.push_back(glm::normalize(glm::vec3(0, a * q, c * p)));
                hex.push_back(glm::normalize(glm::vec3(a * q, c * p, 0)));
                hex.push_back(glm::normalize(glm::vec3(c * p, 0, a * q)));
            }
        // On the line between a pentagon and a hexagon centre the edge sits at
        // the ratio of their in-radii.
        constexpr float ratio = 0.794f;
        constexpr int W = 256, H = 128;
        Bitmap b(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // The texture is a longitude and latitude map sampled at texel centres: x goes
                // once round the y axis and y runs from the +y pole down to the -y pole. It has to
                // agree with the uv layout of the sphere that wears it.
                const float theta = 2.0f * glm::pi<float>() * (float(x) + 0.5f) / float(W);
                const float phi = glm::pi<float>() * (float(y) + 0.5f) / float(H);
                const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
                float dp = 10.0f;
                // Rounding can push the dot product of two unit vectors just past 1, where acos
                // gives NaN; the clamp prevents that. The starting value 10 is above any angle
                // acos returns, so the first centre always replaces it.
                for (const glm::vec3& c : pent) dp = std::min(dp, std::acos(std::clamp(glm::dot(n, c), -1.0f, 1.0f)));
                float h1 = 10.0f, h2 = 10.0f;
                for (const glm::vec3& c : hex) {
                    const float d = std::acos(std::clamp(glm::dot(n, c), -1.0f, 1.0f));
                    // Keeps the two smallest angles in one pass. The old nearest has to move to h2
                    // before h1 is overwritten, or the runner-up would be lost.
                    if (d < h1) {
                        h2 = h1;
                        h1 = d;
                    } else if (d < h2) {
                        h2 = d;
                    }
                }
                const float edgeP = dp - ratio * h1; // < 0 inside a pentagon
                const bool inPent = edgeP < 0.0f;
                // Angles are in radians. The first test draws a line on both sides of the dark
                // panel's border, the second one where two centres of the other set are almost
                // equally near. With dp 0.50, h1 0.40 and h2 0.42, edgeP is about 0.18, so the
                // first test fails, but the gap of 0.02 is under 0.03 and the texel becomes seam.
                const bool seam = std::abs(edgeP) < 0.025f || (!inPent && h2 - h1 < 0.03f);
                Rgba8 c = inPent ? Rgba8{24, 24, 30, 255} : Rgba8{246, 246, 242, 255};
                if (seam) c = Rgba8{120, 120, 125, 255};
                b.Set(x, y, c);
            }
        return b;
    }, TextureWrap::Repeat);
    return texture;
}

namespace {

// One frame of the crowd strip: 16 people in two staggered ranks; arms down,
// half up, up. Shirts and faces are separate layers (the shirts get tinted).
Bitmap PaintCrowdFrame(int f, bool skin)
{
    constexpr int PW = 16, N = 16, H = 64;
    Bitmap shirts(PW * N, H, {0, 0, 0, 0});
    // Both layers are painted whichever one is asked for, from the same hash per person. That
    // keeps hands and heads lined up with the sleeves and collars of the other layer.
    Bitmap faces(PW * N, H, {0, 0, 0, 0});
    for (int k = 0; k < N; ++k) {
        // One hash per person supplies each trait from its own bits: sideways shift, height,
        // timing, skin and hair. It does not depend on the frame, so a person looks the same in
        // all three.
        const uint32_t h = ArtHash(uint32_t(k) * 7919U + 3U);
        // Centre of a 16 pixel cell, shifted by -1, 0 or 1: person 2 stands at 39, 40 or 41.
        const int cx = k * PW + PW / 2 + int(h % 3) - 1;
        // Rows count downwards, so the extra 4 puts odd people lower. The result lies between 8
        // and 16, which leaves room above for raised arms.
        const int top = 8 + int((h >> 4) % 5) + (k % 2) * 4;
        // Some jump a frame later than the others, so the row ripples.
        const int phase = (f + int((h >> 9) % 2)) % StadiumArt::CROWD_FRAMES;
        const Rgba8 skinTone = std::array<Rgba8, 4>{Rgba8{236, 196, 164, 255}, Rgba8{198, 150, 110, 255},
                                                    Rgba8{140, 96, 64, 255}, Rgba8{96, 64, 44, 255}}[(h >> 12) % 4];
        const Rgba8 hair = (h >> 15) % 3 == 0 ? Rgba8{200, 170, 90, 255} : Rgba8{40, 30, 24, 255};
        const int bob = phase == 2 ? -3 : (phase == 1 ? -1 : 0);
        const int headY = top + 5 + bob;
        ArtDisc(faces, float(cx) + 0.5f, float(headY), 4.2f, skinTone);
        // Drawn after the face disc so that it covers the top of it; the other way round the face
        // would hide most of the hair.
        ArtRect(faces, cx - 3, headY - 5, cx + 4, headY - 2, hair);
        const Rgba8 white{255, 255, 255, 255};
        const Rgba8 shade{215, 215, 215, 255};
        // The body reaches the bottom of the strip, so a jump, which lifts headY by up to 3, opens
        // no gap under it. Odd people get the greyer shade, which survives the tint and sets the
        // two ranks apart.
        ArtRect(shirts, cx - 5, headY + 5, cx + 6, H, (k % 2) ? shade : white);
        // Arms: sleeves in the shirt layer, hands in the face layer.
        for (int side : {-1, 1}) {
            const int sx = cx + side * 6;
            if (phase == 0) {
                // The min and max put the corners in order for either side, as ArtRect paints
                // nothing when they are swapped. Each sleeve is two pixels wide, just outside the
                // body.
                ArtRect(shirts, std::min(sx, sx + side), headY + 6, std::max(sx, sx + side) + 1, headY + 18, shade);
                ArtDisc(faces, float(sx) + 0.5f, float(headY + 20), 1.8f, skinTone);
            } else if (phase == 1) {
                // Seven 2 by 2 blocks climb one row at a time and move outwards every second step.
                // The integer division rounds towards zero, so the offsets 0, 0, 1, 1, 2, 2, 3 on
                // the right are mirrored exactly on the left.
                for (int i = 0; i < 7; ++i) ArtRect(shirts, sx + side * i / 2, headY + 5 - i, sx + side * i / 2 + 2, headY + 7 - i, shade);
                ArtDisc(faces, float(sx + side * 4) + 0.5f, float(headY - 3), 1.8f, skinTone);
            } else {
                ArtRect(shirts, std::min(sx, sx - side), headY - 8, std::max(sx, sx - side) + 1, headY + 6, shade);
                ArtDisc(faces, float(sx) + 0.5f, float(headY - 10), 1.8f, skinTone);
            }
        }
    }
    return skin ? faces : shirts;
}

// What a crowd texture's pixels are, also once the renderer dropped them.
Bitmap PixelsOf(const Texture& texture)
{
    // Pixels still held are used as they are. A texture with neither pixels nor a source yields
    // its empty bitmap, and so does a remake that returns nothing.
    if (!texture.Pixels().Empty() || !texture.HasSource()) return texture.Pixels();
    return texture.Remake().value_or(Bitmap());
}

Bitmap Dress(const Texture& shirts, const Texture* faces, engine::Color color)
{
    Bitmap picture = PixelsOf(shirts);
    // Tinted before the faces are laid on, so skin and hair keep their own colours. The picture is
    // a copy; the shirt texture itself stays pale for other teams.
    picture.Tint({color.r, color.g, color.b, color.a});
    if (faces) picture.Composite(PixelsOf(*faces));
    return picture;
}

} // namespace

std::shared_ptr<const Texture> StadiumArt::CrowdFrame(int frame, bool skin)
{
    static const auto frames = [] {
        std::array<std::array<std::shared_ptr<const Texture>, 2>, CROWD_FRAMES> out;
        // The first call paints all six textures, so later frame changes cost no painting. f and
        // layer are captured by value because a repaint can run long after these loops have ended.
        for (int f = 0; f < CROWD_FRAMES; ++f)
            for (int layer = 0; layer < 2; ++layer)
                out[size_t(f)][size_t(layer)] = ArtTexture([f, layer] { return PaintCrowdFrame(f, layer == 1); }, TextureWrap::Repeat);
        return out;
    }();
    // Frames out of range are clamped, not wrapped: -1 gives the first and 3 the last.
    return frames[size_t(std::clamp(frame, 0, CROWD_FRAMES - 1))][skin ? 1 : 0];
}

std::shared_ptr<const Texture> StadiumArt::DressedCrowd(const std::shared_ptr<const Texture>& shirts,
                                                        const std::shared_ptr<const Texture>& faces, engine::Color color)
{
    // Without shirts there is nothing to tint, so the faces come back as they are, or null if they
    // are missing too.
    if (!shirts) return faces;
    using Key = std::tuple<uint64_t, uint64_t, uint32_t>;
    // Weak pointers let a dressed picture go once the last row showing it lets go; shared ones
    // would keep each colour ever used.
    static std::map<Key, std::weak_ptr<const Texture>> dressed;
    const Rgba8 c = engine::ToRgba8({color.r, color.g, color.b, color.a});
    // The colour is compared as four bytes, so shades that round to the same bytes share one
    // picture. The bytes 255, 0, 0, 255 pack to 0xFF0000FF. An id of 0 stands for no faces.
    const Key key{shirts->Id(), faces ? faces->Id() : 0, uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a};
    if (auto it = dressed.find(key); it != dressed.end())
        if (auto shared = it->second.lock()) return shared;
    // Reached only on a miss. Sweeping out dead entries here keeps the map from growing as team
    // colours come and go.
    std::erase_if(dressed, [](const auto& entry) { return entry.second.expired(); });
    // Dressed again from its layers when a new GL context needs the pixels.
    std::shared_ptr<const Texture> texture = Texture::Create(
        Dress(*shirts, faces.get(), color), shirts->Settings(),
        [shirts, faces, color] { return std::optional<Bitmap>(Dress(*shirts, faces.get(), color)); });
    dressed[key] = texture;
    // The layers are only ever drawn dressed: their CPU copies need not stay
    // (each dressing paints them again, a fraction of a millisecond).
    shirts->DropPixels();
    if (faces) faces->DropPixels();
    return texture;
}

std::shared_ptr<const Texture> StadiumArt::Glow()
{
    static const std::shared_ptr<const Texture> texture = ArtTexture([] {
        constexpr int S = 64;
        Bitmap b(S, S);
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                const float dx = (float(x) + 0.5f) / S * 2.0f - 1.0f, dy = (float(y) + 0.5f) / S * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                const float core = std::clamp(1.0f - r * 4.0f, 0.0f, 1.0f);
                // The colour is white everywhere and only alpha fades, so filtering brings in no
                // dark rim. The squared falloff gives a soft halo, and core adds a bright spot
                // inside r 0.25. At r 0.5 that is 0.25 * 0.8, an alpha of about 51; from r 1
                // outwards, corners included, it is 0.
                b.Set(x, y, {255, 255, 255, ArtByte(255.0f * (a * a * 0.8f + core * 0.2f))});
            }
        return b;
    }, TextureWrap::Clamp);
    return texture;
}

std::shared_ptr<const Texture> StadiumArt::HintRing()
{
    static const std::shared_ptr<const Texture> texture = ArtTexture([] {
        constexpr int S = 64;
        Bitmap b(S, S, {0, 0, 0, 0});
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x) {
                const float dx = (float(x) + 0.5f) / S * 2.0f - 1.0f, dy = (float(y) + 0.5f) / S * 2.0f - 1.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // r is 1 at the middle of each edge. A dot and two rings are opaque, the gaps
                // between them get a faint fill, and beyond 0.95 the bitmap stays clear.
                const bool ring = (r > 0.78f && r < 0.95f) || (r > 0.42f && r < 0.56f) || r < 0.14f;
                if (ring) b.Set(x, y, {255, 255, 255, 255});
                else if (r < 0.95f) b.Set(x, y, {255, 255, 255, 60});
            }
        return b;
    }, TextureWrap::Clamp);
    return texture;
}

std::shared_ptr<const Texture> StadiumArt::StandSeats()
{
    static const std::shared_ptr<const Texture> texture = ArtTexture([] {
        // One step of seats: a row of seat backs over the concrete.
        Bitmap b(32, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                // Six of every eight columns are seat and the outer two are gap. The 32 columns
                // hold four whole seats, so the pattern repeats without a cut one.
                const bool seat = y >= 3 && y < 10 && (x % 8) >= 1 && (x % 8) < 7;
                // Between -5 and 5, added equally to the three channels, so the grain changes
                // brightness and not hue.
                const float g = (ArtNoise(x, y, 5) - 0.5f) * 10.0f;
                b.Set(x, y, seat ? Rgba8{ArtByte(40 + g), ArtByte(60 + g), ArtByte(120 + g), 255}
                                 : Rgba8{ArtByte(120 + g), ArtByte(120 + g), ArtByte(126 + g), 255});
            }
        return b;
    }, TextureWrap::Repeat);
    return texture;
}

std::shared_ptr<const Texture> StadiumArt::AdBoards()
{
    static const std::shared_ptr<const Texture> texture = ArtTexture([] {
        // Boards in alternating colours with a light band, read from afar.
        constexpr int W = 256, H = 16;
        Bitmap b(W, H);
        const std::array<Rgba8, 4> colours{Rgba8{20, 60, 160, 255}, Rgba8{220, 220, 225, 255}, Rgba8{200, 30, 40, 255},
                                            Rgba8{30, 30, 34, 255}};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int board = x / 64;
                Rgba8 c = colours[size_t(board)];
                // The band is cut into cells of 4 pixels with every third one left out, which
                // reads like lettering. The cells are counted across the whole strip; a board is
                // 16 cells wide, so the gaps fall differently on neighbouring boards.
                const bool band = y >= 6 && y < 10 && (x % 64) > 8 && (x % 64) < 56 && ((x / 4) % 3 != 0);
                if (band) c = board == 1 ? Rgba8{30, 80, 170, 255} : Rgba8{250, 250, 250, 255};
                b.Set(x, y, c);
            }
        return b;
    }, TextureWrap::Repeat);
    return texture;
}

std::shared_ptr<const engine::Mesh> StadiumArt::UnitBox()
{
    static const std::shared_ptr<const engine::Mesh> mesh = engine::MeshFactory::Box();
    return mesh;
}

std::shared_ptr<const engine::Mesh> StadiumArt::UnitCylinder()
{
    // Diameter 1 and height 1, so the scale of a post or bar is its size in metres.
    static const std::shared_ptr<const engine::Mesh> mesh = engine::MeshFactory::Cylinder(0.5f, 1.0f, 16);
    return mesh;
}

std::shared_ptr<const engine::Mesh> StadiumArt::UnitSphere()
{
    static const std::shared_ptr<const engine::Mesh> mesh = engine::MeshFactory::Sphere(0.5f, 16, 10);
    return mesh;
}

std::shared_ptr<const engine::Mesh> StadiumArt::UnitCapsule()
{
    static const std::shared_ptr<const engine::Mesh> mesh = engine::MeshFactory::Capsule(0.5f, 2.0f, 12, 4);
    return mesh;
}

std::shared_ptr<const engine::Mesh> StadiumArt::UnitQuad()
{
    static const std::shared_ptr<const engine::Mesh> mesh = engine::MeshFactory::Quad();
    return mesh;
}

std::shared_ptr<const engine::Mesh> StadiumArt::BallMesh()
{
    static const std::shared_ptr<const engine::Mesh> mesh = engine::MeshFactory::Sphere(0.5f, 32, 20);
    return mesh;
}

std::shared_ptr<const engine::Mesh> StadiumArt::NetMesh(float w, float h, float d)
{
    // Back, two sides, the roof; the net sags a little at the back's foot.
    std::vector<engine::MeshVertex> v;
    std::vector<uint32_t> idx;
    // Takes corners in order round the face and splits it along the diagonal a to c. Vertices are
    // not shared between faces, so each keeps a flat normal. A face with no area would normalise a
    // zero vector, so width, height and depth must not be 0.
    auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 e, glm::vec2 size) {
        const glm::vec3 n = glm::normalize(glm::cross(b - a, e - a));
        const uint32_t i = uint32_t(v.size());
        v.push_back({a, n, {0.0f, 0.0f}});
        v.push_back({b, n, {size.x, 0.0f}});
        v.push_back({c, n, {size.x, size.y}});
        v.push_back({e, n, {0.0f, size.y}});
        idx.insert(idx.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    };
    // The roof falls from h at the goal line to 0.92 h at the back: 2.5 m drops to 2.3 m.
    // BuildStadiumGoalFrame repeats this factor for its back stanchions, so change both together.
    const float top = h, backTop = h * 0.92f;
    // w is half the width, hence 2 * w in the uv. With a positive depth the corner order of all
    // four faces turns their normals outwards.
    quad({-w, 0, d}, {w, 0, d}, {w, backTop, d}, {-w, backTop, d}, {2 * w, backTop});
    quad({-w, 0, 0}, {-w, 0, d}, {-w, backTop, d}, {-w, top, 0}, {d, top});
    quad({w, 0, d}, {w, 0, 0}, {w, top, 0}, {w, backTop, d}, {d, top});
    quad({-w, top, 0}, {-w, backTop, d}, {w, backTop, d}, {w, top, 0}, {d, 2 * w});
    return std::make_shared<engine::Mesh>(std::move(v), std::move(idx));
}

engine::Material StadiumArt::DefaultNetMaterial()
{
    engine::Material m;
    m.texture = NetGrid();
    m.blend = engine::BlendMode::Cutout;
    m.alphaCutoff = 0.4f;
    m.doubleSided = true;
    // Turns the mesh's metres into tiles of 12 cm, about 8.3 per metre.
    m.uvScale = {1.0f / 0.12f, 1.0f / 0.12f};
    m.color = engine::Color{0.96f, 0.96f, 0.96f, 1.0f};
    return m;
}

engine::Material StadiumArt::TransparentNetMaterial()
{
    // Starts from the solid look so that grid, scale and double sides stay the same when the net
    // is switched between the two.
    engine::Material m = DefaultNetMaterial();
    m.blend = engine::BlendMode::Transparent;
    m.color = engine::Color{1.0f, 1.0f, 1.0f, 0.22f};
    m.lit = false;
    return m;
}

} // namespace App::Stadium

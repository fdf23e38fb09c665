// The test stadium, from the engine's primitives only.
#include "support/StadiumTestScene.h"

#include "engine/render/ColorConvert.h"
#include "engine/render/MeshFactory.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace testing_support {
namespace {

using namespace engine;

glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f))
{
    // The scale applies first and the move second, so `scale` sizes the mesh about its own origin
    // and doesn't stretch the position.
    return glm::scale(glm::translate(glm::mat4(1.0f), p), scale);
}

std::shared_ptr<Texture> NetTexture()
{
    // One-texel threads on every eighth row and column, clear between them: four net holes each
    // way per tile. The clear texels are what the cutout material drops.
    Bitmap b(32, 32, {0, 0, 0, 0});
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            if (i % 8 < 1 || j % 8 < 1)
                b.Set(i, j, {240, 240, 240, 255});
    return Texture::Create(std::move(b), {TextureFilter::Linear, TextureWrap::Repeat, true});
}

std::shared_ptr<Texture> CrowdTexture()
{
    Bitmap b(64, 32, {0, 0, 0, 0});
    for (int k = 0; k < 8; ++k) {
        // Eight figures centred at 4, 12, ... 60, each seven texels wide. The first covers columns
        // 1 to 7 and the next 9 to 15, so one clear column parts them.
        int cx = 4 + k * 8;
        for (int y = 0; y < 32; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x) {
                // A disc of radius 3 round row 5, so it fills rows 2 to 8; rows 9 and 10 stay
                // clear as a gap above the body.
                bool head = y < 10 && (x - cx) * (x - cx) + (y - 5) * (y - 5) <= 9;
                bool body = y >= 11 && std::abs(x - cx) <= 3;
                if (head)
                    b.Set(x, y, {230, 190, 160, 255});
                else if (body)
                    b.Set(x, y, {255, 255, 255, 255});
            }
    }
    return Texture::Create(std::move(b));
}

MeshItem Item(std::shared_ptr<const Mesh> mesh, glm::mat4 model, glm::vec4 color)
{
    MeshItem m;
    m.mesh = std::move(mesh);
    m.model = model;
    m.material.color = AsColor(color);
    return m;
}

} // namespace

StadiumTestScene StadiumTestScene::Build(glm::ivec2 viewport)
{
    StadiumTestScene s;
    RenderQueue& q = s.queue;
    // The goal line is at z = 0 and the spot at z = -11, so the camera stands 2.5 behind the ball
    // and looks towards +z.
    q.camera.position = {0.0f, 1.7f, -13.5f};
    q.camera.rotation = EulerDegrees({6.0f, 0.0f, 0.0f});
    q.camera.fieldOfView = 60.0f; // wide enough for both posts in portrait
    // Both sides are converted before dividing; in whole numbers a portrait size such as 540 by
    // 960 would give 0 instead of 0.5625.
    q.camera.aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
    q.light.direction = EulerDegrees({60.0f, 0.0f, 0.0f}) * glm::vec3(0, 0, 1);
    q.sky = {{0.20f, 0.42f, 0.80f, 1.0f}, {0.62f, 0.78f, 0.95f, 1.0f}};

    // Mown stripes in two plain colours, as the game's pitch has them.
    q.meshes.push_back(Item(MeshFactory::Bands({80.0f, 120.0f}, 18, false), At({0, 0, -20}), {0.23f, 0.55f, 0.20f, 1}));
    q.meshes.push_back(Item(MeshFactory::Bands({80.0f, 120.0f}, 18, true), At({0, 0, -20}), {0.27f, 0.62f, 0.24f, 1}));

    // Markings: goal line, six-yard box, penalty spot (unlit white).
    auto box = MeshFactory::Box();
    // Markings are 0.01 thick and centred at 0.005, so they rest on the pitch and their tops lie
    // just above it instead of fighting with it for depth.
    auto marking = [&](glm::vec3 p, glm::vec3 size) {
        MeshItem m = Item(box, At(p, size), glm::vec4(0.95f, 0.95f, 0.95f, 1.0f));
        m.material.lit = false;
        q.meshes.push_back(m);
    };
    marking({0, 0.005f, 0}, {40.0f, 0.01f, 0.12f});
    marking({0, 0.005f, -5.5f}, {18.3f, 0.01f, 0.12f});
    marking({-9.15f, 0.005f, -2.75f}, {0.12f, 0.01f, 5.5f});
    marking({9.15f, 0.005f, -2.75f}, {0.12f, 0.01f, 5.5f});
    marking({0, 0.005f, -11.0f}, {0.3f, 0.01f, 0.3f});

    // Goal: posts, crossbar, net.
    auto post = MeshFactory::Cylinder(0.06f, 1.0f, 16);
    const glm::vec4 white(0.97f, 0.97f, 0.97f, 1.0f);
    // The post mesh has length 1 and is stretched to 2.44; centred at half of that, it stands from
    // the ground to the crossbar's height.
    q.meshes.push_back(Item(post, At({-3.66f, 1.22f, 0}, {1, 2.44f, 1}), white));
    q.meshes.push_back(Item(post, At({3.66f, 1.22f, 0}, {1, 2.44f, 1}), white));
    // Read from the right: the cylinder is stretched along its own y, then laid along x, then
    // raised. Its length of 7.44 is the 7.32 between post centres plus a radius of 0.06 at each
    // end, so it reaches their outer sides.
    q.meshes.push_back(Item(post, glm::rotate(At({0, 2.44f, 0}), glm::radians(90.0f), glm::vec3(0, 0, 1))
                                      * glm::scale(glm::mat4(1.0f), {1, 7.44f, 1}),
                            white));
    auto netTexture = NetTexture();
    auto quad = MeshFactory::Quad();
    auto net = [&](glm::mat4 model, glm::vec2 repeat) {
        MeshItem m = Item(quad, model, glm::vec4(1.0f));
        m.material.texture = netTexture;
        m.material.blend = BlendMode::Cutout;
        m.material.doubleSided = true;
        m.material.uvScale = repeat;
        q.meshes.push_back(m);
    };
    // Back, two sides and roof, reaching 2 behind the goal line. The repeats keep a tile near half
    // a unit on every panel (7.32 / 14 is 0.52, 2.44 / 5 is 0.49), so the holes look alike.
    net(At({0, 1.22f, 2.0f}, {7.32f, 2.44f, 1}), {14, 5});
    net(glm::rotate(At({-3.66f, 1.22f, 1.0f}), glm::radians(90.0f), glm::vec3(0, 1, 0)) * glm::scale(glm::mat4(1.0f), {2, 2.44f, 1}), {4, 5});
    net(glm::rotate(At({3.66f, 1.22f, 1.0f}), glm::radians(90.0f), glm::vec3(0, 1, 0)) * glm::scale(glm::mat4(1.0f), {2, 2.44f, 1}), {4, 5});
    net(glm::rotate(At({0, 2.44f, 1.0f}), glm::radians(90.0f), glm::vec3(1, 0, 0)) * glm::scale(glm::mat4(1.0f), {7.32f, 2, 1}), {14, 4});

    // Stands behind the goal, stepped, with crowd rows on each step.
    auto crowd = CrowdTexture();
    for (int row = 0; row < 8; ++row) {
        float z = 12.0f + row * 1.6f;
        float y = row * 1.1f;
        // The height y + 0.6 about a centre of y / 2 + 0.3 puts each block's foot at 0. The last
        // row has y = 7.7 and so rises to 8.3.
        q.meshes.push_back(Item(box, At({0, y * 0.5f + 0.3f, z}, {70.0f, y + 0.6f, 1.6f}),
                                row % 2 ? glm::vec4(0.35f, 0.36f, 0.42f, 1) : glm::vec4(0.30f, 0.31f, 0.37f, 1)));
        for (int k = -4; k <= 4; ++k) {
            SpriteItem sp;
            sp.texture = crowd;
            // The pivot is at the bottom middle, so the crowd stands on the block's top. Nine
            // sprites 8 wide, set 8 apart, join into one row.
            sp.position = {k * 8.0f, y + 0.6f, z - 0.2f};
            sp.size = {8.0f, 1.2f};
            sp.pivot = {0.5f, 0.0f};
            sp.uprightBillboard = true;
            sp.color = row % 2 ? glm::vec4(0.85f, 0.15f, 0.15f, 1) : glm::vec4(0.95f, 0.95f, 0.95f, 1);
            sp.flipX = (k + row) % 2 != 0;
            q.sprites.push_back(sp);
        }
    }

    // All of the above stays put, as the game's scenery does.
    for (auto& m : q.meshes)
        m.isStatic = true;
    // These loops mark whatever is in the queue by now, so anything that moves must be added after
    // them.
    for (auto& sp : q.sprites)
        sp.isStatic = true;

    // Figures: keeper on the line, kicker beside the spot; ball on the spot.
    auto capsule = MeshFactory::Capsule(0.25f, 1.8f, 16, 6);
    // At its own size this is the ball, touching the ground with its centre at 0.11; scaled by 1.6
    // it serves as both heads.
    auto sphere = MeshFactory::Sphere(0.11f, 20, 12);
    q.meshes.push_back(Item(capsule, At({0, 0.9f, 0.3f}), {0.95f, 0.75f, 0.1f, 1}));
    q.meshes.push_back(Item(sphere, At({0, 1.95f, 0.3f}, glm::vec3(1.6f)), {0.85f, 0.65f, 0.5f, 1}));
    q.meshes.push_back(Item(capsule, At({-1.5f, 0.9f, -11.5f}), {0.1f, 0.3f, 0.85f, 1}));
    q.meshes.push_back(Item(sphere, At({-1.5f, 1.95f, -11.5f}, glm::vec3(1.6f)), {0.85f, 0.65f, 0.5f, 1}));
    q.meshes.push_back(Item(sphere, At({0, 0.11f, -11.0f}), {1, 1, 1, 1}));
    q.shadows.push_back({{0, 0, 0.3f}, 0.5f, 0.45f});
    q.shadows.push_back({{-1.5f, 0, -11.5f}, 0.5f, 0.45f});
    q.shadows.push_back({{0, 0, -11.0f}, 0.16f, 0.5f});

    // The trajectory arc from the spot towards the top corner.
    PolylineItem arc;
    for (int i = 0; i <= 24; ++i) {
        // Runs from 0 to 1 over 25 points, from the ball's centre to (2.8, 2.11, 0) on the goal
        // line. The sine adds height only in between: halfway, y is 0.11 + 1.0 + 0.6 = 1.71.
        float t = i / 24.0f;
        arc.points.push_back({2.8f * t, 0.11f + 2.0f * t + 0.6f * std::sin(t * 3.14159f), -11.0f + 11.0f * t});
    }
    arc.startWidth = 0.12f;
    arc.endWidth = 0.05f;
    arc.startColor = {1, 1, 0.3f, 0.9f};
    arc.endColor = {1, 1, 0.3f, 0.2f};
    q.polylines.push_back(arc);
    return s;
}

} // namespace testing_support

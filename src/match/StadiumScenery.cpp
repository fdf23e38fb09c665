/*
 * Assembles the stadium's fixed dressing as a tree of scaled meshes under one "Scenery" object and
 * switches its lamps for night. Build runs the part builders in turn, each adding its own branch,
 * and every mesh goes through SceneryShape. All parts share one layout: the near goal line is z =
 * 0, the far one z = -105, and the touchlines are x = ±34. Lit lamps and glows are collected in
 * the component's night list while they are made, and SetNight later works on that list.
 */
#include "match/StadiumScenery.h"

#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "match/StadiumArt.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace App::Stadium {

namespace {

using engine::GameObject;

constexpr float SCENERY_PITCH_HALF_WIDTH = 34.0f;
constexpr float SCENERY_PITCH_LENGTH = 105.0f;
constexpr float SCENERY_LINE = 0.12f;
constexpr int SCENERY_STAND_ROWS = 7;

// Position and scale are local to the parent, so shapes under a moved or turned object, such as
// the far stand or a mast head, go with it. The renderer is returned for callers that still have
// to set a rotation or keep the object for SetNight.
engine::MeshRenderer* SceneryShape(GameObject* parent, const char* name, std::shared_ptr<const engine::Mesh> mesh, glm::vec3 position,
                            glm::vec3 scale, const engine::Material& material)
{
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform().SetLocalPosition(position);
    object->GetTransform().SetLocalScale(scale);
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto* r = object->AddComponent<engine::MeshRenderer>();
    r->SetMaterial(material);
    return r;
}

engine::Material SceneryPlain(engine::Color c, bool lit = true)
{
    engine::Material m;
    m.color = c;
    m.lit = lit;
    return m;
}

void SceneryMarking(GameObject* parent, glm::vec3 center, glm::vec3 size)
{
    SceneryShape(parent, "Line", StadiumArt::UnitBox(), center, size, SceneryPlain({0.93f, 0.95f, 0.93f, 1.0f}, false));
}

// A circle (or part of one) of line on the ground.
void SceneryCircle(GameObject* parent, glm::vec3 center, float radius, float from, float to, int segments)
{
    // Each segment is a box laid between two points of the circle, with angles measured from +z
    // towards +x. For the centre circle, 40 segments of 9 degrees give chords of about 1.44 m; the
    // extra 0.02 m makes neighbours overlap, so the joints show no gap.
    for (int i = 0; i < segments; ++i) {
        const float a0 = from + (to - from) * float(i) / float(segments);
        const float a1 = from + (to - from) * float(i + 1) / float(segments);
        const glm::vec3 p0 = center + glm::vec3(std::sin(a0), 0.0f, std::cos(a0)) * radius;
        const glm::vec3 p1 = center + glm::vec3(std::sin(a1), 0.0f, std::cos(a1)) * radius;
        engine::MeshRenderer* r = SceneryShape(parent, "Line", StadiumArt::UnitBox(), (p0 + p1) * 0.5f,
                                        {SCENERY_LINE, 0.01f, glm::length(p1 - p0) + 0.02f}, SceneryPlain({0.93f, 0.95f, 0.93f, 1.0f}, false));
        // The box is long along its local z, and a turn of atan2(x, z) about the vertical axis
        // brings that z onto the chord.
        const glm::vec3 d = p1 - p0;
        r->GetTransform().SetLocalRotation(glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0)));
    }
}

void BuildSceneryPitch(GameObject* root)
{
    GameObject* pitch = GameObject::Create("Pitch", root);
    // 26 mown stripes of 5.25 m, light at the goal, in two plain colours: a
    // textured pitch costs a software rasteriser most of its frame.
    const glm::vec2 grassSize{90.0f, 136.5f};
    // Centred on the pitch, the grass spans z = 15.75 to -120.75. It passes each goal line by
    // 15.75 m, exactly three stripes, so the goal lines fall on stripe edges.
    const glm::vec3 grassAt{0.0f, 0.0f, -SCENERY_PITCH_LENGTH * 0.5f};
    SceneryShape(pitch, "Grass", engine::MeshFactory::Bands(grassSize, 26, true), grassAt, glm::vec3(1.0f),
                 SceneryPlain({0.243f, 0.588f, 0.227f, 1.0f}));
    // The second set of bands, in 0.8 times the light colour.
    SceneryShape(pitch, "Grass", engine::MeshFactory::Bands(grassSize, 26, false), grassAt, glm::vec3(1.0f),
                 SceneryPlain({0.194f, 0.470f, 0.182f, 1.0f}));
    // The ground beyond: a frame round the grass, never drawn under it.
    const glm::vec2 groundMin{-130.0f, -200.0f}, groundMax{130.0f, 100.0f};
    // The y of these 2D corners holds world z.
    const glm::vec2 grassMin{grassAt.x - grassSize.x * 0.5f, grassAt.z - grassSize.y * 0.5f};
    const glm::vec2 grassMax{grassAt.x + grassSize.x * 0.5f, grassAt.z + grassSize.y * 0.5f};
    // Two strips span the full ground width beyond the grass ends, and two fill the sides only
    // between the grass's z limits, so no pieces overlap. The third, for example, covers x = -130
    // to -45 and z = -120.75 to 15.75.
    const glm::vec2 frame[4][2] = {{groundMin, {groundMax.x, grassMin.y}},
                                   {{groundMin.x, grassMax.y}, groundMax},
                                   {{groundMin.x, grassMin.y}, {grassMin.x, grassMax.y}},
                                   {{grassMax.x, grassMin.y}, {groundMax.x, grassMax.y}}};
    for (const auto& part : frame)
        SceneryShape(pitch, "Surround", engine::MeshFactory::Plane(part[1] - part[0]),
                     {(part[0].x + part[1].x) * 0.5f, -0.02f, (part[0].y + part[1].y) * 0.5f}, glm::vec3(1.0f),
                     SceneryPlain({0.2f, 0.36f, 0.2f, 1.0f}));

    GameObject* lines = GameObject::Create("Markings", pitch);
    // Marking boxes are 0.01 thick, so a centre at 0.006 keeps their underside 0.001 above the
    // grass and the faces do not flicker against each other.
    const float y = 0.006f;
    const float w = SCENERY_PITCH_HALF_WIDTH;
    SceneryMarking(lines, {0.0f, y, 0.0f}, {2.0f * w, 0.01f, SCENERY_LINE});
    SceneryMarking(lines, {0.0f, y, -SCENERY_PITCH_LENGTH}, {2.0f * w, 0.01f, SCENERY_LINE});
    SceneryMarking(lines, {0.0f, y, -SCENERY_PITCH_LENGTH * 0.5f}, {2.0f * w, 0.01f, SCENERY_LINE});
    for (float side : {-1.0f, 1.0f}) {
        SceneryMarking(lines, {side * w, y, -SCENERY_PITCH_LENGTH * 0.5f}, {SCENERY_LINE, 0.01f, SCENERY_PITCH_LENGTH});
        for (float end : {0.0f, -SCENERY_PITCH_LENGTH}) {
            // Points from the goal line into the pitch: the near box ends at 0 - 16.5 = -16.5, the
            // far one at -105 + 16.5 = -88.5. The exact float comparison works because end takes
            // just the two listed values.
            const float dir = end == 0.0f ? -1.0f : 1.0f;
            SceneryMarking(lines, {side * 20.16f, y, end + dir * 8.25f}, {SCENERY_LINE, 0.01f, 16.5f});
            SceneryMarking(lines, {side * 9.16f, y, end + dir * 2.75f}, {SCENERY_LINE, 0.01f, 5.5f});
        }
    }
    for (float end : {0.0f, -SCENERY_PITCH_LENGTH}) {
        const float dir = end == 0.0f ? -1.0f : 1.0f;
        SceneryMarking(lines, {0.0f, y, end + dir * 16.5f}, {40.32f, 0.01f, SCENERY_LINE});
        SceneryMarking(lines, {0.0f, y, end + dir * 5.5f}, {18.32f, 0.01f, SCENERY_LINE});
        SceneryShape(lines, "Spot", StadiumArt::UnitCylinder(), {0.0f, y, end + dir * 11.0f}, {0.24f, 0.01f, 0.24f},
              SceneryPlain({0.93f, 0.95f, 0.93f, 1.0f}, false));
        // The arc outside the box, 9.15 m from the spot.
        const float a = std::acos(5.5f / 9.15f);
        // Angle 0 is +z, so the near arc needs half a turn to bulge away from its goal, while the
        // far one already does.
        const float base = end == 0.0f ? glm::pi<float>() : 0.0f;
        SceneryCircle(lines, {0.0f, y, end + dir * 11.0f}, 9.15f, base - a, base + a, 14);
    }
    SceneryCircle(lines, {0.0f, y, -SCENERY_PITCH_LENGTH * 0.5f}, 9.15f, 0.0f, glm::two_pi<float>(), 40);
    SceneryShape(lines, "CentreSpot", StadiumArt::UnitCylinder(), {0.0f, y, -SCENERY_PITCH_LENGTH * 0.5f}, {0.3f, 0.01f, 0.3f},
          SceneryPlain({0.93f, 0.95f, 0.93f, 1.0f}, false));
}

void BuildSceneryBoards(GameObject* root)
{
    GameObject* boards = GameObject::Create("AdBoards", root);
    engine::Material m;
    m.texture = StadiumArt::AdBoards();
    m.lit = false;
    m.uvScale = {7.0f, 1.0f};
    // Behind the goal, and along both touchlines.
    SceneryShape(boards, "Board", StadiumArt::UnitBox(), {0.0f, 0.45f, 4.2f}, {64.0f, 0.9f, 0.12f}, m);
    m.uvScale = {10.0f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        engine::MeshRenderer* r = SceneryShape(boards, "Board", StadiumArt::UnitBox(), {side * 37.0f, 0.45f, -45.0f}, {90.0f, 0.9f, 0.12f}, m);
        // After the quarter turn the 90 m side runs along z, from 0 to -90.
        r->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    }
}

// The stand behind the goal; `farEnd` builds its twin behind the far goal, facing it.
void BuildSceneryGoalStand(GameObject* root, bool farEnd)
{
    GameObject* stand = GameObject::Create(farEnd ? "FarStand" : "GoalStand", root);
    if (farEnd) {
        stand->GetTransform().SetLocalPosition({0.0f, 0.0f, -SCENERY_PITCH_LENGTH});
        // Half a turn plus the shift maps local z to -105 - z, so the front row at 10.5 lands at
        // -115.5. The code below can then build both stands in the same local coordinates.
        stand->GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    }
    engine::Material seats;
    seats.texture = StadiumArt::StandSeats();
    seats.uvScale = {40.0f, 1.0f};
    // The steps the crowd rows stand on.
    for (int r = 0; r < SCENERY_STAND_ROWS; ++r) {
        // Each step is a solid block from the ground up to its row height, hence the centre at
        // half of it. Rows are 1.2 m apart and blocks 1.25 m deep, so they overlap slightly; row 6
        // has its top at 5.32 and its depth at 17.7.
        const float top = StadiumScenery::RowHeight(r);
        const float z = StadiumScenery::RowDepth(r);
        SceneryShape(stand, "Step", StadiumArt::UnitBox(), {0.0f, top * 0.5f, z}, {80.0f, top, 1.25f}, seats);
    }
    const float back = StadiumScenery::RowDepth(SCENERY_STAND_ROWS - 1) + 0.9f;
    const float topY = StadiumScenery::RowHeight(SCENERY_STAND_ROWS - 1);
    // A short upper tier of empty seats and the back wall; the stand is open
    // to the sky, so the night (or the day) shows above it.
    for (int r = 0; r < 3; ++r) {
        const float top = topY + 0.9f + 0.7f * float(r);
        SceneryShape(stand, "UpperStep", StadiumArt::UnitBox(), {0.0f, top * 0.5f, back + 1.3f * float(r)}, {80.0f, top, 1.3f}, seats);
    }
    // The front face is at z = 17.875, just ahead of the first upper step's 17.95, so that block
    // does not swallow it.
    SceneryShape(stand, "Fascia", StadiumArt::UnitBox(), {0.0f, topY + 0.45f, back - 0.6f}, {80.0f, 0.5f, 0.25f},
                 SceneryPlain({0.12f, 0.14f, 0.2f, 1.0f}));
    SceneryShape(stand, "BackWall", StadiumArt::UnitBox(), {0.0f, 3.9f, back + 4.2f}, {82.0f, 7.8f, 0.6f},
                 SceneryPlain({0.26f, 0.27f, 0.31f, 1.0f}));
}

void BuildScenerySideStands(GameObject* root)
{
    GameObject* stands = GameObject::Create("SideStands", root);
    engine::Material seats;
    seats.texture = StadiumArt::StandSeats();
    seats.uvScale = {50.0f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        for (int r = 0; r < 10; ++r) {
            // Tops rise from 0.8 to 8.0 while x moves out by 1.3 m, the width of a block, so the
            // blocks meet edge to edge.
            const float top = 0.8f + 0.8f * float(r);
            engine::MeshRenderer* step = SceneryShape(stands, "Step", StadiumArt::UnitBox(),
                                               {side * (40.0f + 1.3f * float(r)), top * 0.5f, -50.0f}, {1.3f, top, 118.0f}, seats);
            (void)step;
        }
        SceneryShape(stands, "Roof", StadiumArt::UnitBox(), {side * 48.0f, 16.0f, -50.0f}, {14.0f, 0.5f, 120.0f},
              SceneryPlain({0.55f, 0.56f, 0.6f, 1.0f}));
    }
}

} // namespace

StadiumScenery* StadiumScenery::Build(GameObject* parent)
{
    GameObject* root = GameObject::Create("Scenery", parent);
    BuildSceneryPitch(root);
    BuildSceneryBoards(root);
    BuildSceneryGoalStand(root, false);
    BuildSceneryGoalStand(root, true);
    BuildScenerySideStands(root);
    // Added before the lamps because they go into its night list as they are made.
    auto* scenery = root->AddComponent<StadiumScenery>();

    // A gantry of lamps along the top of the stand behind the goal.
    const float wallZ = StadiumScenery::RowDepth(SCENERY_STAND_ROWS - 1) + 0.9f + 4.2f;
    // wallZ repeats the back wall's sum from BuildSceneryGoalStand, 17.7 + 0.9 + 4.2 = 22.8, and
    // the beam's centre at 8.05 rests it on the wall's top at 7.8. Change both places together.
    GameObject* gantry = GameObject::Create("Gantry", root);
    SceneryShape(gantry, "Beam", StadiumArt::UnitBox(), {0.0f, 8.05f, wallZ}, {82.0f, 0.5f, 0.5f}, SceneryPlain({0.35f, 0.36f, 0.4f, 1.0f}));
    for (int i = 0; i < 9; ++i) {
        const glm::vec3 at(-36.0f + 9.0f * float(i), 8.75f, wallZ - 0.3f);
        SceneryShape(gantry, "LampDay", StadiumArt::UnitBox(), at, {2.4f, 0.9f, 0.3f}, SceneryPlain({0.75f, 0.77f, 0.8f, 1.0f}));
        // The night lamp is slightly larger and 0.02 nearer the pitch, so while active it covers
        // the day lamp, which is never switched off. Equal faces would flicker.
        engine::MeshRenderer* lit = SceneryShape(gantry, "LampNight", StadiumArt::UnitBox(), at - glm::vec3(0.0f, 0.0f, 0.02f),
                                                 {2.42f, 0.92f, 0.3f}, SceneryPlain({1.0f, 1.0f, 0.94f, 1.0f}, false));
        scenery->_nightOnly.push_back(lit->GetGameObject());
        GameObject* glow = GameObject::Create("Glow", gantry);
        glow->GetTransform().SetLocalPosition(at - glm::vec3(0.0f, 0.0f, 0.5f));
        auto* sprite = glow->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = StadiumArt::Glow();
        sprite->size = {7.0f, 5.0f};
        sprite->billboard = engine::BillboardMode::Facing;
        sprite->blend = engine::BlendMode::Additive;
        sprite->color = engine::Color{1.0f, 0.96f, 0.82f, 0.85f};
        scenery->_nightOnly.push_back(glow);
    }

    // Floodlight masts at the four corners, their lamp heads tilted at the pitch.
    GameObject* masts = GameObject::Create("Floodlights", root);
    for (glm::vec2 at : {glm::vec2(-33.0f, 24.0f), glm::vec2(33.0f, 24.0f), glm::vec2(-56.0f, -70.0f), glm::vec2(56.0f, -70.0f)}) {
        constexpr float h = 34.0f;
        SceneryShape(masts, "Mast", StadiumArt::UnitCylinder(), {at.x, h * 0.5f, at.y}, {0.7f, h, 0.7f}, SceneryPlain({0.6f, 0.6f, 0.64f, 1.0f}));
        GameObject* head = GameObject::Create("Head", masts);
        head->GetTransform().SetLocalPosition({at.x, h + 1.5f, at.y});
        head->GetTransform().LookAt(glm::vec3(0.0f, 0.0f, -40.0f));
        SceneryShape(head, "Frame", StadiumArt::UnitBox(), glm::vec3(0.0f), {7.0f, 4.0f, 0.4f}, SceneryPlain({0.3f, 0.3f, 0.33f, 1.0f}));
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) {
                // Four columns by three rows make twelve lamps a head. A centre at z = 0.25 and a
                // thickness of 0.1 set each lamp on the frame's face at 0.2.
                const glm::vec3 p(-2.6f + 1.73f * float(i), -1.3f + 1.3f * float(j), 0.25f);
                SceneryShape(head, "LampDay", StadiumArt::UnitBox(), p, {1.4f, 1.0f, 0.1f}, SceneryPlain({0.78f, 0.8f, 0.82f, 1.0f}));
                engine::MeshRenderer* lit = SceneryShape(head, "LampNight", StadiumArt::UnitBox(), p, {1.42f, 1.02f, 0.12f},
                                                  SceneryPlain({1.0f, 1.0f, 0.95f, 1.0f}, false));
                scenery->_nightOnly.push_back(lit->GetGameObject());
            }
        GameObject* glow = GameObject::Create("Glow", head);
        glow->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        auto* sprite = glow->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = StadiumArt::Glow();
        sprite->size = {22.0f, 22.0f};
        sprite->billboard = engine::BillboardMode::Facing;
        sprite->blend = engine::BlendMode::Additive;
        sprite->color = engine::Color{1.0f, 0.97f, 0.85f, 0.9f};
        scenery->_nightOnly.push_back(glow);
    }
    // Pitch, boards, stands, gantry and masts never move: drawn once into the
    // renderer's static layer and kept while the camera stays.
    engine::RenderComponent::SetStaticUnder(*root);
    return scenery;
}

// Build fills the night list but does not switch it, so the look is settled by the first call
// here. The lists hold plain pointers into the scenery's own tree: an object in them must not be
// destroyed on its own while this component is in use.
void StadiumScenery::SetNight(bool night)
{
    for (GameObject* object : _nightOnly) object->SetActive(night);
    for (GameObject* object : _dayOnly) object->SetActive(!night);
}

} // namespace App::Stadium

/*
 * Lays out a goal from a few constants and answers questions about places in it. Build hangs the
 * poles, nets, reference points, aim rectangle and catch boxes under one object and stores
 * pointers to those that others read. Classify works on plain bounds given in the layout's
 * coordinates, which do not follow the goal's transform, while GetRandomPoint reads a transform's
 * world position and scale.
 */
#include "match/GoalPostLoader.h"

#include "engine/core/Random.h"
#include "engine/physics/CylinderCollider.h"

namespace App::Stadium {

namespace {

using engine::GameObject;

// Catch areas and aim boxes are only read for their bounds: rays pass them.
constexpr int kIgnoreRaycastLayer = 2;

engine::Transform* Point(GameObject* goal, const char* name, glm::vec3 position)
{
    GameObject* point = GameObject::Create(name, goal);
    point->GetTransform().SetLocalPosition(position);
    return &point->GetTransform();
}

// The position is the middle of the cylinder, so an upright post is placed at half its height.
void Pole(GameObject* goal, const char* name, glm::vec3 position, float length, engine::Axis axis)
{
    GameObject* pole = GameObject::Create(name, goal);
    pole->SetTag("Pole");
    pole->GetTransform().SetLocalPosition(position);
    auto* cylinder = pole->AddComponent<engine::CylinderCollider>();
    cylinder->Set(GoalPostLoader::POST_RADIUS, length, axis);
    cylinder->SetMaterial(0.6f, 0.3f);
}

void Net(GameObject* goal, const char* name, glm::vec3 center, glm::vec3 size)
{
    GameObject* net = GameObject::Create(name, goal);
    net->SetTag("Net");
    net->GetTransform().SetLocalPosition(center);
    auto* box = net->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetMaterial(0.05f, 0.8f);
}

// A unit box scaled to `size`, so its transform is also the rectangle of GetRandomPoint.
engine::BoxCollider* CatchBox(GameObject* goal, const char* name, glm::vec3 center, glm::vec3 size)
{
    GameObject* area = GameObject::Create(name, goal);
    area->SetLayer(kIgnoreRaycastLayer);
    area->GetTransform().SetLocalPosition(center);
    area->GetTransform().SetLocalScale(size);
    auto* box = area->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    return box;
}

// The box runs from the goal line to the back of the net, so a point in front of the line is in
// none of them and Classify gives Normal.
engine::Bounds Box(float x0, float x1, float y0, float y1)
{
    return engine::Bounds::FromMinMax({x0, y0, 0.0f}, {x1, y1, GoalPostLoader::BACK_Z});
}

} // namespace

GoalPostLoader::Area GoalPostLoader::Classify(const glm::vec3& p) const
{
    // The first match wins, which settles points on a shared edge. For example (3, 2, 1) is too
    // far right for the top box and too high for the right one, so it ends as CornerRight.
    if (TopArea.Contains(p)) return Area::Top;
    if (LeftArea.Contains(p)) return Area::Left;
    if (RightArea.Contains(p)) return Area::Right;
    if (LeftCornerArea.Contains(p)) return Area::CornerLeft;
    if (RightCorverArea.Contains(p)) return Area::CornerRight;
    return Area::Normal;
}

glm::vec3 GoalPostLoader::GetRandomPoint(const engine::Transform& rect)
{
    const glm::vec3 center = rect.Position();
    // The world scale includes that of the parents; rotation is ignored, so the rectangle is taken
    // as lying along the world axes.
    const glm::vec3 half = rect.LossyScale() * 0.5f;
    const float x = engine::Random::Range(center.x - half.x, center.x + half.x);
    const float y = engine::Random::Range(center.y - half.y, center.y + half.y);
    return {x, y, center.z};
}

GoalPostLoader* GoalPostLoader::Build(GameObject* parent)
{
    GameObject* goal = GameObject::Create("GoalPost", parent);
    auto* loader = goal->AddComponent<GoalPostLoader>();

    constexpr float x = POST_X;
    constexpr float y = CROSSBAR_Y;
    Pole(goal, "LeftPost", {-x, y * 0.5f, 0.0f}, y, engine::Axis::Y);
    Pole(goal, "RightPost", {x, y * 0.5f, 0.0f}, y, engine::Axis::Y);
    // The bar spans both posts to their outer edges: 7.32 + 0.12 = 7.44.
    Pole(goal, "Crossbar", {0.0f, y, 0.0f}, 2.0f * x + 2.0f * POST_RADIUS, engine::Axis::X);
    // With a thickness of 0.1 and its centre at 2.05, the inner face lies at z = 2, exactly
    // BACK_Z.
    Net(goal, "BackNet", {0.0f, y * 0.5f, BACK_Z + 0.05f}, {2.0f * x + 0.4f, y + 0.2f, 0.1f});
    // The inner face is at x = -3.76, just outside the post's outer edge at -3.72, so net and post
    // do not overlap.
    Net(goal, "LeftNet", {-x - 0.15f, y * 0.5f, BACK_Z * 0.5f + 0.1f}, {0.1f, y + 0.2f, BACK_Z});
    Net(goal, "RightNet", {x + 0.15f, y * 0.5f, BACK_Z * 0.5f + 0.1f}, {0.1f, y + 0.2f, BACK_Z});
    Net(goal, "TopNet", {0.0f, y + 0.15f, BACK_Z * 0.5f + 0.1f}, {2.0f * x + 0.4f, 0.1f, BACK_Z});

    // Shooter's view: left is -x.
    constexpr float side = 2.5f;
    // Below this height the middle of the goal, between -2.5 and 2.5, has no box and counts as
    // Normal.
    constexpr float high = 1.7f;
    loader->TopArea = Box(-side, side, high, y);
    loader->LeftArea = Box(-x, -side, 0.0f, high);
    loader->RightArea = Box(side, x, 0.0f, high);
    loader->LeftCornerArea = Box(-x, -side, high, y);
    loader->RightCorverArea = Box(side, x, high, y);

    loader->LeftPoint = Point(goal, "LeftPoint", {-x, 0.0f, 0.0f});
    loader->RightPoint = Point(goal, "RightPoint", {x, 0.0f, 0.0f});
    loader->TopPoint = Point(goal, "TopPoint", {0.0f, y, 0.0f});
    loader->BotPoint = Point(goal, "BotPoint", {0.0f, 0.0f, 0.0f});
    loader->BackPoint = Point(goal, "BackPoint", {0.0f, 0.0f, BACK_Z});

    // The opponent's targets, on the keeper's plane just in front of the line.
    GameObject* aim = GameObject::Create("AimArea", goal);
    aim->SetLayer(kIgnoreRaycastLayer);
    aim->GetTransform().SetLocalPosition({0.0f, 1.25f, -0.7f});
    // The rectangle covers x from -3.2 to 3.2 and y from 0.3 to 2.2, which keeps the targets
    // inside the posts and under the bar.
    aim->GetTransform().SetLocalScale({6.4f, 1.9f, 0.1f});
    loader->AimArea = &aim->GetTransform();

    // The keeper's view: left is +x; the guided catch point (1.8, 1, -0.7) lies in the left area.
    constexpr float split = 1.2f;
    constexpr float depth = 1.6f;
    constexpr float centerZ = -0.7f;
    // Runs from x = 1.2 to 4.26, 0.6 beyond the post: the centre is 2.73 and the width 3.06. It
    // meets the middle box at 1.2 without a gap, and the right box mirrors it.
    loader->CatchAreaLeft = CatchBox(goal, "CatchAreaLeft", {(split + x + 0.6f) * 0.5f, 1.3f, centerZ}, {x + 0.6f - split, 2.6f, depth});
    loader->CatchAreaMid = CatchBox(goal, "CatchAreaMid", {0.0f, 1.3f, centerZ}, {2.0f * split, 2.6f, depth});
    loader->CatchAreaRight = CatchBox(goal, "CatchAreaRight", {-(split + x + 0.6f) * 0.5f, 1.3f, centerZ}, {x + 0.6f - split, 2.6f, depth});
    return loader;
}

} // namespace App::Stadium

/*
 * Drives a PhysicsWorld through small scenes and checks falling, contact reports, kinematic
 * pushing, raycasts, bounds, rest and type changes with GoogleTest. Short builders fill in body
 * descriptions, a test adds them to a world of its own, calls Step in a loop, and reads back
 * positions, velocities and the contact list. Nothing is shared between tests but the constants
 * and helpers, so each scene can be changed alone. Contact reports belong to the latest step, so
 * loops that count or wait for one look it up right after every Step. Expected values come from
 * the scene's geometry and from elapsed time, which is the step count times the fixed step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::BodyDesc;
using engine::BodyId;
using engine::BodyType;
using engine::ContactPhase;
using engine::ContactReport;
using engine::PhysicsWorld;
using engine::ShapeDesc;

// Seconds per step, so loop counts read as time: 200 steps are 1 s and 20 steps are 0.1 s.
// Changing it shifts the duration and travel distance of almost every scene below.
constexpr float kStep = 0.005f;
// In metres. A ball resting on ground whose top is at y = 0 has its centre at y = 0.11, which is
// why several tests start it at exactly that height.
constexpr float kBallRadius = 0.11f;

BodyDesc Ball(glm::vec3 position, const char* tag = "Ball")
{
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.shapes = {ShapeDesc::Sphere(kBallRadius)};
    d.position = position;
    d.mass = 0.45f;
    d.tag = tag;
    return d;
}

// The box is given by half extents, so its top is at center.y + half.y. The ground used below,
// centre -0.5 with half height 0.5, has its top at y = 0.
BodyDesc StaticBox(glm::vec3 center, glm::vec3 half, const char* tag)
{
    BodyDesc d;
    d.type = BodyType::Static;
    d.shapes = {ShapeDesc::Box(half)};
    d.position = center;
    d.tag = tag;
    return d;
}

// The cylinder takes its full height, 2.44, while the position is its centre; y = 1.22 therefore
// stands the foot of the post on y = 0. It is placed at z = 0, so tests shoot along z.
BodyDesc Post(float x)
{
    BodyDesc d;
    d.type = BodyType::Static;
    d.shapes = {ShapeDesc::Cylinder(0.06f, 2.44f)};
    d.position = glm::vec3(x, 1.22f, 0.0f);
    d.tag = "Pole";
    return d;
}

// Matches the pair in either order, because a report may list the two bodies either way round;
// callers that use the normal or relative velocity must check which one is a and flip the sign if
// needed. The result points into the world's contact list, so read it before the next Step.
// Returns null when there is no such report.
const ContactReport* FindReport(const PhysicsWorld& world, BodyId a, BodyId b, ContactPhase phase)
{
    for (const ContactReport& r : world.Contacts()) {
        if (r.phase == phase && ((r.a == a && r.b == b) || (r.a == b && r.b == a))) return &r;
    }
    return nullptr;
}

TEST(PhysicsWorldTest, DefaultStepIsTheDesktopStep)
{
    EXPECT_FLOAT_EQ(PhysicsWorld::DefaultFixedStep(), 0.005f);
}

// Compares stepped motion with the exact formula. First-order stepping is off by about half a step
// of the final speed, 0.5 * 9.81 * 0.005 = 0.025 m after 1 s, hence the 0.05 tolerance on height
// and the tighter one on velocity.
TEST(PhysicsWorldTest, FreeFallFollowsGravity)
{
    PhysicsWorld world;
    const BodyId ball = world.CreateBody(Ball({0.0f, 10.0f, 0.0f}));
    for (int i = 0; i < 200; ++i) world.Step(kStep); // 1 s
    EXPECT_NEAR(world.Position(ball).y, 10.0f - 0.5f * 9.81f, 0.05f);
    EXPECT_NEAR(world.Velocity(ball).y, -9.81f, 0.01f);

    // The velocity has to be cleared as well: switching gravity off stops further acceleration but
    // would leave the ball falling at 9.81 m/s.
    world.SetUseGravity(ball, false);
    world.SetVelocity(ball, {0.0f, 0.0f, 0.0f});
    const float y = world.Position(ball).y;
    for (int i = 0; i < 100; ++i) world.Step(kStep);
    EXPECT_FLOAT_EQ(world.Position(ball).y, y);
}

// A 20 m/s shot moves 10 cm per step, about the post's diameter: without swept
// collision some start offsets slip through. Try every phase of the step.
TEST(PhysicsWorldTest, FastBallNeverPassesThroughAPost)
{
    for (float speed : {20.0f, 30.0f, 45.0f}) {
        for (int phase = 0; phase < 10; ++phase) {
            PhysicsWorld world;
            world.SetGravity({0.0f, 0.0f, 0.0f});
            const BodyId post = world.CreateBody(Post(3.66f));
            // Shifts the start back by tenths of one step's travel. At 20 m/s a step covers 0.1 m,
            // so phase 3 starts at z = -6.03, and the ten phases place the ball differently
            // against the post in the step that reaches it.
            const float startZ = -6.0f - speed * kStep * float(phase) / 10.0f;
            const BodyId ball = world.CreateBody(Ball({3.66f, 1.0f, startZ}));
            world.SetVelocity(ball, {0.0f, 0.0f, speed});
            bool hit = false;
            float maxZ = -100.0f;
            // One second is enough at the slowest speed: 20 m/s covers 20 m and the post is about
            // 6 m away.
            for (int i = 0; i < 200; ++i) {
                world.Step(kStep);
                // The furthest z is tracked over the whole run, since a final position alone would
                // miss a ball that crossed the post and came back. The centre should touch at
                // about z = -(0.11 + 0.06) = -0.17, well short of the post's axis at 0.
                maxZ = std::max(maxZ, world.Position(ball).z);
                if (FindReport(world, ball, post, ContactPhase::Begin)) hit = true;
            }
            EXPECT_TRUE(hit) << "speed " << speed << " phase " << phase;
            EXPECT_LT(maxZ, 0.0f) << "speed " << speed << " phase " << phase;
            EXPECT_LT(world.Velocity(ball).z, 0.1f) << "the ball should stop or bounce back";
        }
    }
}

// Follows one ball through landing, lying and being kicked off. Exactly one Begin and no End also
// means that the ball must not bounce clear of the ground or flicker between touching and not
// touching.
TEST(PhysicsWorldTest, ContactBeginsStaysAndEnds)
{
    PhysicsWorld world;
    const BodyId ground = world.CreateBody(StaticBox({0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f}, "Ground"));
    const BodyId ball = world.CreateBody(Ball({0.0f, 1.0f, 0.0f}));

    int begins = 0, stays = 0, ends = 0;
    glm::vec3 impactVelocity{0.0f};
    for (int i = 0; i < 200; ++i) {
        world.Step(kStep);
        if (const ContactReport* r = FindReport(world, ball, ground, ContactPhase::Begin)) {
            ++begins;
            // The relative velocity is that of a minus that of b, so it is negated when the ball
            // is b. This gives the ball's own velocity, as the ground does not move.
            impactVelocity = r->a == ball ? r->relativeVelocity : -r->relativeVelocity;
            EXPECT_NEAR(r->point.y, 0.0f, 0.02f);
            // The normal points from b to a: up when a is the ball.
            EXPECT_NEAR(r->a == ball ? r->normal.y : -r->normal.y, 1.0f, 0.01f);
        }
        if (FindReport(world, ball, ground, ContactPhase::Stay)) ++stays;
        if (FindReport(world, ball, ground, ContactPhase::End)) ++ends;
    }
    EXPECT_EQ(begins, 1);
    EXPECT_GT(stays, 10);
    EXPECT_EQ(ends, 0);
    // The centre drops 1.0 - 0.11 = 0.89 m before touching, so the impact speed is sqrt(2 * 9.81 *
    // 0.89), about 4.18 m/s downwards. The report has to carry the speed from before the collision
    // was resolved, or this would be near zero.
    EXPECT_NEAR(impactVelocity.y, -std::sqrt(2.0f * 9.81f * (1.0f - kBallRadius)), 0.15f);
    EXPECT_NEAR(world.Position(ball).y, kBallRadius, 0.01f);

    world.SetVelocity(ball, {0.0f, 5.0f, 0.0f});
    // Two steps give the ball time to move clear and the separation to be noticed. The End is
    // looked for after the second step, as the list then holds that step's reports.
    world.Step(kStep);
    world.Step(kStep);
    EXPECT_NE(FindReport(world, ball, ground, ContactPhase::End), nullptr);
}

// A body that vanishes while touching something must still produce an End, delivered by the next
// Step under its old id. Until then and afterwards, calls with that id have to do nothing or
// return neutral values.
TEST(PhysicsWorldTest, DestroyedBodyEndsItsContactsAndStaleIdsAreHarmless)
{
    PhysicsWorld world;
    const BodyId ground = world.CreateBody(StaticBox({0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f}, "Ground"));
    const BodyId ball = world.CreateBody(Ball({0.0f, kBallRadius, 0.0f}));
    world.Step(kStep);
    ASSERT_NE(FindReport(world, ball, ground, ContactPhase::Begin), nullptr);
    glm::vec3 position;
    glm::quat rotation;
    world.GetPose(ball, position, rotation);
    EXPECT_EQ(position, world.Position(ball));
    EXPECT_EQ(rotation, world.Rotation(ball));

    world.DestroyBody(ball);
    // Destroying twice on purpose: the second call must not remove another body or upset the count
    // checked at the end.
    world.DestroyBody(ball);
    EXPECT_FALSE(world.Exists(ball));
    // Both variables still hold the live ball's pose, with y near 0.11, so the zero position below
    // shows that GetPose overwrites its outputs for a dead id instead of leaving them as they
    // were.
    world.GetPose(ball, position, rotation);
    EXPECT_EQ(position, glm::vec3(0.0f));
    EXPECT_EQ(rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    world.SetVelocity(ball, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(world.Tag(ball), "");
    world.Step(kStep);
    EXPECT_NE(FindReport(world, ball, ground, ContactPhase::End), nullptr);
    // The End is reported for one step only; after another step the list must be empty, with the
    // ground as the one remaining body.
    world.Step(kStep);
    EXPECT_TRUE(world.Contacts().empty());
    EXPECT_EQ(world.BodyCount(), 1u);
}

TEST(PhysicsWorldTest, IgnoredPairsPassThroughEachOther)
{
    PhysicsWorld world;
    world.SetGravity({0.0f, 0.0f, 0.0f});
    const BodyId real = world.CreateBody(Ball({0.0f, 1.0f, 0.0f}));
    const BodyId decoy = world.CreateBody(Ball({0.0f, 1.0f, 1.0f}));
    const BodyId post = world.CreateBody(Post(0.0f));
    // The post is created at z = 0, where it overlaps the first ball, so it has to be moved to z =
    // 3 before the first Step.
    world.SetPose(post, {0.0f, 1.22f, 3.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    world.IgnoreCollision(real, decoy);
    // Asked with the arguments swapped, because ignoring a pair must hold in both directions.
    EXPECT_TRUE(world.IsCollisionIgnored(decoy, real));

    // 60 steps at 5 m/s carry the ball 1.5 m, past the decoy at z = 1 but well short of the post
    // at z = 3. The decoy must not have been nudged on the way.
    world.SetVelocity(real, {0.0f, 0.0f, 5.0f});
    for (int i = 0; i < 60; ++i) {
        world.Step(kStep);
        EXPECT_EQ(FindReport(world, real, decoy, ContactPhase::Begin), nullptr);
    }
    EXPECT_GT(world.Position(real).z, world.Position(decoy).z);
    EXPECT_NEAR(world.Position(decoy).z, 1.0f, 1e-4f);

    // The decoy still hits everything else.
    world.SetVelocity(decoy, {0.0f, 0.0f, 20.0f});
    bool decoyHitPost = false;
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
        decoyHitPost = decoyHitPost || FindReport(world, decoy, post, ContactPhase::Begin);
    }
    EXPECT_TRUE(decoyHitPost);
}

// Ignoring a pair that is already in contact has to end that contact on the next step, not merely
// prevent new ones. The ball then falls through the ground: about 0.2 s of fall is 0.2 m, which
// takes the centre from 0.11 to below 0.
TEST(PhysicsWorldTest, IgnoringATouchingPairSeparatesIt)
{
    PhysicsWorld world;
    const BodyId ground = world.CreateBody(StaticBox({0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f}, "Ground"));
    const BodyId ball = world.CreateBody(Ball({0.0f, kBallRadius, 0.0f}));
    world.Step(kStep);
    world.IgnoreCollision(ball, ground);
    world.Step(kStep);
    EXPECT_NE(FindReport(world, ball, ground, ContactPhase::End), nullptr);
    for (int i = 0; i < 40; ++i) world.Step(kStep);
    EXPECT_LT(world.Position(ball).y, 0.0f);

    world.IgnoreCollision(ball, ground, false);
    EXPECT_FALSE(world.IsCollisionIgnored(ball, ground));
}

// The ball covers 5 m in 0.5 s and the area spans z from -0.5 to 0.5, so it enters and leaves
// within the loop. One Begin, one End and an unchanged speed show that the overlap is reported
// without any collision response.
TEST(PhysicsWorldTest, TriggersReportButDoNotPush)
{
    PhysicsWorld world;
    world.SetGravity({0.0f, 0.0f, 0.0f});
    BodyDesc area = StaticBox({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.5f}, "CatchArea");
    area.isTrigger = true;
    const BodyId trigger = world.CreateBody(area);
    const BodyId ball = world.CreateBody(Ball({0.0f, 1.0f, -2.0f}));
    world.SetVelocity(ball, {0.0f, 0.0f, 10.0f});
    int begins = 0, ends = 0;
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
        if (const ContactReport* r = FindReport(world, ball, trigger, ContactPhase::Begin)) {
            ++begins;
            EXPECT_TRUE(r->trigger);
        }
        if (FindReport(world, ball, trigger, ContactPhase::End)) ++ends;
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(world.Velocity(ball).z, 10.0f, 1e-4f);
}

TEST(PhysicsWorldTest, KinematicBodyPushesTheBall)
{
    PhysicsWorld world;
    world.SetGravity({0.0f, 0.0f, 0.0f});
    BodyDesc hand;
    hand.type = BodyType::Kinematic;
    // Lies along x with a total length of 0.6, caps included, so its tip starts at x = -0.7 and
    // meets the ball's near side at -0.11 after about 15 moves.
    hand.shapes = {ShapeDesc::Capsule(0.1f, 0.6f, engine::Axis::X)};
    hand.position = {-1.0f, 1.0f, 0.0f};
    hand.tag = "Keeper";
    const BodyId keeper = world.CreateBody(hand);
    const BodyId ball = world.CreateBody(Ball({0.0f, 1.0f, 0.0f}));
    bool touched = false;
    for (int i = 0; i < 100; ++i) {
        // No velocity is set on the keeper; the world has to derive it from the change of pose
        // over one step, 0.04 m / 0.005 s. Without that the ball would not be driven off at a good
        // part of that speed.
        const glm::vec3 p = world.Position(keeper) + glm::vec3(0.04f, 0.0f, 0.0f); // 8 m/s
        world.SetPose(keeper, p, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        world.Step(kStep);
        touched = touched || FindReport(world, ball, keeper, ContactPhase::Begin);
    }
    EXPECT_TRUE(touched);
    EXPECT_GT(world.Velocity(ball).x, 4.0f);
    EXPECT_EQ(world.Type(keeper), BodyType::Kinematic);
}

// A kinematic body left still for a while is taken out of Bullet's per-step
// updates; it must meet the ball as a standing keeper would, and push again
// (with the velocity of its new move) once it moves.
TEST(PhysicsWorldTest, AKinematicBodyLeftStillStillBlocksAndPushesWhenItMovesAgain)
{
    PhysicsWorld world;
    world.SetGravity({0.0f, 0.0f, 0.0f});
    BodyDesc hand;
    hand.type = BodyType::Kinematic;
    hand.shapes = {ShapeDesc::Box({0.1f, 0.5f, 0.5f})};
    hand.position = {1.0f, 1.0f, 0.0f};
    hand.tag = "Keeper";
    const BodyId keeper = world.CreateBody(hand);
    const BodyId ball = world.CreateBody(Ball({0.0f, 1.0f, 0.0f}));
    // A quarter of a second without a move, so that the body counts as still before the ball is
    // sent.
    for (int i = 0; i < 50; ++i) world.Step(kStep);

    // Still: the ball rolling into it stops or bounces back, and the body stays put.
    world.SetVelocity(ball, {4.0f, 0.0f, 0.0f});
    bool touched = false;
    for (int i = 0; i < 100; ++i) {
        world.Step(kStep);
        touched = touched || FindReport(world, ball, keeper, ContactPhase::Begin);
    }
    EXPECT_TRUE(touched);
    EXPECT_LE(world.Velocity(ball).x, 0.01f);
    // The wall's near face is at x = 0.9, so the ball's centre can get no further than 0.79; the
    // last 0.01 allows for slight penetration. Unblocked, it would reach x = 2 in these 100 steps.
    EXPECT_LT(world.Position(ball).x, 1.0f - 0.1f - kBallRadius + 0.01f);
    EXPECT_EQ(world.Position(keeper), glm::vec3(1.0f, 1.0f, 0.0f));

    // Set still again, then moved towards the ball at 6 m/s: it pushes.
    world.SetVelocity(ball, {0.0f, 0.0f, 0.0f});
    world.SetPose(ball, {0.0f, 1.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 50; ++i) world.Step(kStep);
    for (int i = 0; i < 60; ++i) {
        world.SetPose(keeper, world.Position(keeper) - glm::vec3(0.03f, 0.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        world.Step(kStep);
    }
    EXPECT_LT(world.Velocity(ball).x, -4.0f);

    // Stopped once more: no push velocity is left over from the move.
    world.SetVelocity(ball, {0.0f, 0.0f, 0.0f});
    const glm::vec3 keeperAt = world.Position(keeper);
    // Leaves a gap of 0.3 m between the surfaces. At 1 m/s the ball closes it in 0.3 s, inside the
    // 0.5 s that follow. A leftover 6 m/s in the keeper would throw the ball back much faster than
    // the -1.5 limit.
    world.SetPose(ball, keeperAt - glm::vec3(0.1f + kBallRadius + 0.3f, 0.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 20; ++i) world.Step(kStep);
    world.SetVelocity(ball, {1.0f, 0.0f, 0.0f});
    for (int i = 0; i < 100; ++i) world.Step(kStep);
    EXPECT_LE(world.Velocity(ball).x, 0.01f);
    EXPECT_GT(world.Velocity(ball).x, -1.5f);
}

// Kinematic bodies left still are parked in Bullet's broadphase lists; taken
// out in any order, moved again or left, the others keep blocking the ball
// and the removed ones let it through.
TEST(PhysicsWorldTest, ParkedKinematicBodiesBlockUntilRemovedInAnyOrder)
{
    const float lanes[] = {-1.5f, 0.0f, 1.5f};
    // Each row is a removal order by lane index. Together they take out the first, middle and last
    // created wall at different moments, which exercises the bookkeeping when an entry leaves from
    // either end or from the middle.
    const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << "removed in the order " << order[0] << order[1] << order[2]);
        PhysicsWorld world;
        world.SetGravity({0.0f, 0.0f, 0.0f});
        BodyId walls[3];
        for (int i = 0; i < 3; ++i) {
            BodyDesc wall;
            wall.type = BodyType::Kinematic;
            wall.shapes = {ShapeDesc::Box({0.1f, 0.5f, 0.5f})};
            wall.position = {1.0f, 1.0f, lanes[i]};
            walls[i] = world.CreateBody(wall);
        }
        const BodyId ball = world.CreateBody(Ball({0.0f, 1.0f, 0.0f}));
        bool removed[3] = {false, false, false};
        // Sends the ball down one lane from the same start and returns how far it got. Spin is
        // cleared too, so an earlier impact does not carry over. In 0.5 s at 4 m/s a free ball
        // reaches x = 2, and a blocked one stays at or below about 0.79. Walls are 1 m wide on
        // lanes 1.5 m apart, so a ball meets just its own lane's wall.
        const auto rollDown = [&](int lane) {
            world.SetPose(ball, {0.0f, 1.0f, lanes[lane]}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            world.SetVelocity(ball, {4.0f, 0.0f, 0.0f});
            world.SetAngularVelocity(ball, {0.0f, 0.0f, 0.0f});
            for (int i = 0; i < 100; ++i) world.Step(kStep);
            return world.Position(ball).x;
        };
        for (int i = 0; i < 30; ++i) world.Step(kStep);
        for (int k = 0; k < 3; ++k) {
            world.DestroyBody(walls[order[k]]);
            removed[order[k]] = true;
            // One that is left is moved and set still again.
            for (int lane = 0; lane < 3; ++lane) {
                if (removed[lane]) continue;
                world.SetPose(walls[lane], {1.0f, 1.0f, lanes[lane]}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                // Only the first remaining wall is touched, so the others stay parked while one of
                // them goes through being moved and set still again. In the order 2, 1, 0 the
                // first round re-poses lane 0 and leaves lane 1 alone.
                break;
            }
            for (int i = 0; i < 5; ++i) world.Step(kStep);
            for (int lane = 0; lane < 3; ++lane) {
                SCOPED_TRACE(testing::Message() << "lane " << lane);
                const float x = rollDown(lane);
                if (removed[lane])
                    EXPECT_GT(x, 1.5f);
                else
                    EXPECT_LT(x, 1.0f - 0.1f - kBallRadius + 0.01f);
            }
        }
        EXPECT_EQ(world.BodyCount(), 1u);
    }
}

// Boxes are lined up along z so that each raycast option changes which one is hit first. The
// hidden box is nearest, at z = 0.9, and must be skipped by every ray; the trigger at 1.9 counts
// unless triggers are excluded.
TEST(PhysicsWorldTest, RaycastFindsTheNearestHitWithinReach)
{
    PhysicsWorld world;
    const BodyId near = world.CreateBody(StaticBox({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 0.5f}, "Near"));
    const BodyId far = world.CreateBody(StaticBox({0.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 0.5f}, "Far"));
    BodyDesc triggerDesc = StaticBox({0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.1f}, "Area");
    triggerDesc.isTrigger = true;
    const BodyId trigger = world.CreateBody(triggerDesc);
    BodyDesc hidden = StaticBox({0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.1f}, "Hidden");
    hidden.raycastTarget = false;
    hidden.userData = 77;
    (void)world.CreateBody(hidden);

    const glm::vec3 origin{0.2f, 0.3f, 0.0f};
    // The direction is deliberately not of unit length, and the reach is still given separately.
    auto hit = world.Raycast(origin, {0.0f, 0.0f, 2.0f}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, trigger);
    EXPECT_EQ(hit->tag, "Area");

    hit = world.Raycast(origin, {0.0f, 0.0f, 1.0f}, 100.0f, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, near);
    EXPECT_EQ(hit->tag, "Near");
    // The near box is centred at z = 5 with half depth 0.5, so its front face is at 4.5, and the
    // normal points back towards the ray's origin.
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.x, 0.2f, 1e-3f);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    // A reach of 4.0 stops short of the face at 4.5. A zero direction and a ray pointing away from
    // the boxes must likewise give no hit.
    EXPECT_FALSE(world.Raycast(origin, {0.0f, 0.0f, 1.0f}, 4.0f, false));
    EXPECT_FALSE(world.Raycast(origin, {0.0f, 0.0f, 0.0f}, 100.0f));
    EXPECT_FALSE(world.Raycast(origin, {0.0f, 0.0f, -1.0f}, 100.0f));

    world.DestroyBody(near);
    hit = world.Raycast(origin, {0.0f, 0.0f, 1.0f}, 100.0f, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, far);
}

// Compares bounds with half sizes worked out by hand. Cylinder and capsule lengths are full
// lengths along their axis, y by default, and a capsule's includes its caps: 1.8 gives 0.9, not
// 0.9 plus the radius.
TEST(PhysicsWorldTest, BoundsCoverEveryShape)
{
    PhysicsWorld world;
    struct Case {
        ShapeDesc shape;
        glm::vec3 half;
    };
    const Case cases[] = {
        {ShapeDesc::Sphere(0.11f), {0.11f, 0.11f, 0.11f}},
        {ShapeDesc::Box({1.0f, 0.5f, 0.25f}), {1.0f, 0.5f, 0.25f}},
        {ShapeDesc::Cylinder(0.06f, 2.44f), {0.06f, 1.22f, 0.06f}},
        {ShapeDesc::Cylinder(0.06f, 7.32f, engine::Axis::X), {3.66f, 0.06f, 0.06f}},
        {ShapeDesc::Capsule(0.2f, 1.8f), {0.2f, 0.9f, 0.2f}},
        {ShapeDesc::Capsule(0.2f, 1.8f, engine::Axis::Z), {0.2f, 0.2f, 0.9f}},
    };
    for (const Case& c : cases) {
        BodyDesc d;
        d.shapes = {c.shape};
        d.position = {1.0f, 2.0f, 3.0f};
        const engine::Bounds b = world.GetBounds(world.CreateBody(d));
        EXPECT_NEAR(b.center.x, 1.0f, 1e-4f);
        EXPECT_NEAR(b.center.y, 2.0f, 1e-4f);
        EXPECT_NEAR(b.extents.x, c.half.x, 1e-3f);
        EXPECT_NEAR(b.extents.y, c.half.y, 1e-3f);
        EXPECT_NEAR(b.extents.z, c.half.z, 1e-3f);
    }

    BodyDesc offset;
    // The second argument moves the shape inside its body, so the bounds must follow the shape,
    // spanning x from 1.5 to 2.5, and not be centred on the body's origin.
    offset.shapes = {ShapeDesc::Box({0.5f, 0.5f, 0.5f}, {2.0f, 0.0f, 0.0f})};
    const engine::Bounds b = world.GetBounds(world.CreateBody(offset));
    EXPECT_NEAR(b.center.x, 2.0f, 1e-4f);
    EXPECT_TRUE(b.Contains({2.4f, 0.4f, -0.4f}));
    EXPECT_FALSE(b.Contains({1.4f, 0.0f, 0.0f}));
}

// Non-finite input and unusable step lengths must leave the state untouched. The one valid step
// then drops the ball by about 9.81 * 0.005 * 0.005 = 0.00025 m, so y stays near 1; an accepted
// pose would have put it at 0.
TEST(PhysicsWorldTest, BadNumbersAreRefused)
{
    PhysicsWorld world;
    const BodyId ball = world.CreateBody(Ball({0.0f, 1.0f, 0.0f}));
    world.SetVelocity(ball, {NAN, 0.0f, 0.0f});
    world.SetPose(ball, {INFINITY, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    world.Step(NAN);
    world.Step(-1.0f);
    world.Step(kStep);
    EXPECT_TRUE(std::isfinite(world.Position(ball).x));
    EXPECT_NEAR(world.Position(ball).y, 1.0f, 0.01f);
}

} // namespace

namespace {

// A resting world has to look unchanged from outside: the Stay reports keep coming every step and
// the position stays exactly equal, not just close. Any change that could cause motion must end
// the rest.
TEST(PhysicsWorldRestTest, ARestingWorldWaitsForAChange)
{
    PhysicsWorld world;
    const BodyId ground = world.CreateBody(StaticBox({0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f}, "Ground"));
    const BodyId ball = world.CreateBody(Ball({0.0f, kBallRadius, 0.0f}));
    for (int i = 0; i < 40; ++i) world.Step(kStep);
    ASSERT_TRUE(world.IsResting());
    const glm::vec3 rest = world.Position(ball);
    for (int i = 0; i < 20; ++i) {
        world.Step(kStep);
        EXPECT_NE(FindReport(world, ball, ground, ContactPhase::Stay), nullptr);
    }
    EXPECT_EQ(world.Position(ball), rest);

    // A kick wakes it.
    world.SetVelocity(ball, {0.0f, 3.0f, 5.0f});
    // Checked before stepping, as the velocity change itself has to clear the resting state;
    // otherwise the next Step could leave the kicked ball where it is.
    EXPECT_FALSE(world.IsResting());
    world.Step(kStep);
    EXPECT_GT(world.Position(ball).z, rest.z);
    world.SetVelocity(ball, {0.0f, 0.0f, 0.0f});
    world.SetAngularVelocity(ball, {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 200; ++i) world.Step(kStep);

    // So does taking its support away.
    ASSERT_TRUE(world.IsResting());
    world.DestroyBody(ground);
    for (int i = 0; i < 60; ++i) world.Step(kStep);
    EXPECT_LT(world.Position(ball).y, 0.0f);
}

// A ball thrown straight up stops for an instant at the top; that is not rest.
TEST(PhysicsWorldRestTest, TheTopOfAThrowIsNotRest)
{
    PhysicsWorld world;
    const BodyId ball = world.CreateBody(Ball({0.0f, 1.0f, 0.0f}));
    // Half a second of gravity cancels this speed, so the top comes around step 100 and the ball
    // is back near its start at step 200. Stepping error leaves it about 0.025 m lower, just under
    // 1.0.
    world.SetVelocity(ball, {0.0f, 9.81f * 0.5f, 0.0f});
    for (int i = 0; i < 200; ++i) {
        world.Step(kStep);
        EXPECT_FALSE(world.IsResting());
    }
    EXPECT_LT(world.Position(ball).y, 1.0f);
}

// A body whose type changes is stepped as its new type: made dynamic, it
// falls (and keeps the world awake); made static or kinematic, it stays; and
// it can still be removed safely.
TEST(PhysicsWorldRestTest, ABodyWhoseTypeChangesMovesAsItsNewType)
{
    struct Case {
        const char* name;
        BodyType from;
        BodyType to;
        bool falls;
    };
    const Case cases[] = {
        {"static made dynamic", BodyType::Static, BodyType::Dynamic, true},
        {"kinematic made dynamic", BodyType::Kinematic, BodyType::Dynamic, true},
        {"dynamic made static", BodyType::Dynamic, BodyType::Static, false},
        {"dynamic made kinematic", BodyType::Dynamic, BodyType::Kinematic, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        ASSERT_NE(world.CreateBody(StaticBox({0.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 10.0f}, "Ground")), engine::kNoBody);
        BodyDesc box = StaticBox({0.0f, 2.0f, 0.0f}, {0.2f, 0.2f, 0.2f}, "Box");
        box.type = c.from;
        const BodyId id = world.CreateBody(box);
        // Long enough for a world of static bodies to come to rest.
        for (int i = 0; i < 20; ++i) world.Step(kStep);
        world.SetType(id, c.to, 1.0f);
        // Read after the change, because a box that began as dynamic has already fallen about 0.05
        // m. It is also moving at nearly 1 m/s by then, and that motion must stop at once for the
        // exact comparison below.
        const float changedAt = world.Position(id).y;
        // Half a second of free fall is about 1.2 m. The box starts 1.8 m clear of the ground, so
        // it is still in the air when the drop of more than 0.5 m is checked.
        for (int i = 0; i < 100; ++i) world.Step(kStep);
        if (c.falls)
            EXPECT_LT(world.Position(id).y, changedAt - 0.5f);
        else
            EXPECT_EQ(world.Position(id).y, changedAt);
        world.DestroyBody(id);
        // Stepping on after the removal would expose a body still held in a list for its old or
        // new type.
        for (int i = 0; i < 3; ++i) world.Step(kStep);
        EXPECT_EQ(world.BodyCount(), 1u);
    }
}

// A moving body made static no longer moves, so a ball that meets it later
// meets it at the ball's own speed.
TEST(PhysicsWorldTest, ABodyMadeStaticMeetsTheBallWithoutItsOldSpeed)
{
    PhysicsWorld world;
    BodyDesc wall = StaticBox({0.0f, 1.0f, 0.0f}, {0.1f, 1.0f, 1.0f}, "Wall");
    wall.type = BodyType::Dynamic;
    wall.useGravity = false;
    const BodyId wallId = world.CreateBody(wall);
    world.SetVelocity(wallId, {0.0f, 0.0f, 3.0f});
    for (int i = 0; i < 5; ++i) world.Step(kStep);
    world.SetType(wallId, BodyType::Static, 1.0f);

    // Takes the wall's current z, about 0.075 after five steps at 3 m/s, so the ball meets the
    // middle of its face.
    BodyDesc ballDesc = Ball({-1.0f, 1.0f, world.Position(wallId).z});
    ballDesc.useGravity = false;
    const BodyId ball = world.CreateBody(ballDesc);
    world.SetVelocity(ball, {4.0f, 0.0f, 0.0f});
    const ContactReport* hit = nullptr;
    // Stops at the first hit without stepping again, so the report is still the current one when
    // it is read after the loop.
    for (int i = 0; i < 100 && !hit; ++i) {
        world.Step(kStep);
        hit = FindReport(world, ball, wallId, ContactPhase::Begin);
    }
    ASSERT_NE(hit, nullptr);
    const glm::vec3 v = hit->a == ball ? hit->relativeVelocity : -hit->relativeVelocity;
    EXPECT_NEAR(v.x, 4.0f, 0.01f);
    // Had the wall kept its old velocity, the relative velocity would show -3 along z here.
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

} // namespace

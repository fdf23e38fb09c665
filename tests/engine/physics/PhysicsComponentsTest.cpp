/*
 * Runs small scenes in a headless game and checks how colliders and rigidbodies on game objects
 * stay in step with the physics world behind them. Tests build objects, advance frames, then read
 * transforms, body counts, ray hits or a log of callbacks. Probe components write to that log or
 * count calls, which makes the number of contacts as well as their kind testable. Expected values
 * come from simple mechanics, such as free fall and box edges, so changing a size, start position
 * or speed means working them out again.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CameraRay.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Writes "object:hook:otherTag" for every callback it gets.
class ContactProbe final : public engine::Component, public engine::TriggerListener {
public:
    // The log belongs to the test and has to outlive the probe. Several probes may share one, as
    // each line starts with its object's name.
    explicit ContactProbe(std::vector<std::string>* log) : _log(log) {}
    void OnTriggerEnter(const engine::Collision& c) override { Add("TriggerEnter", c); }
    void OnTriggerExit(const engine::Collision& c) override { Add("TriggerExit", c); }
    // The whole of the latest collision, for checks on the normal and speed that the log line
    // leaves out.
    engine::Collision lastEnter;

protected:
    void OnCollisionEnter(const engine::Collision& c) override
    {
        lastEnter = c;
        Add("Enter", c);
    }
    void OnCollisionExit(const engine::Collision& c) override { Add("Exit", c); }

private:
    void Add(const char* hook, const engine::Collision& c)
    {
        _log->push_back(GetGameObject()->Name() + ":" + hook + ":" + c.otherTag);
    }
    std::vector<std::string>* _log;
};

// Counts its own FixedUpdate calls, to compare with the steps the world has taken.
class CountFixedSteps final : public engine::Component {
public:
    int steps = 0;

protected:
    void FixedUpdate() override { ++steps; }
};

// The radius of 0.11 is also the height of the centre when the ball rests on the ground, which the
// landing checks rely on.
GameObject* MakeBall(glm::vec3 position)
{
    GameObject* ball = GameObject::Create("Ball");
    ball->SetTag("Ball");
    ball->GetTransform().SetPosition(position);
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.11f);
    ball->AddComponent<engine::Rigidbody>()->SetMass(0.45f);
    return ball;
}

// The box is 1 high and centred at y = -0.5, so its top face lies at y = 0. It has no Rigidbody
// and does not move.
GameObject* MakeGround()
{
    GameObject* ground = GameObject::Create("Ground");
    ground->SetTag("Ground");
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    return ground;
}

// Matches whole lines, so a repeated callback shows up as 2 where a plain search would hide it.
int CountOf(const std::vector<std::string>& log, const std::string& line)
{
    return int(std::count(log.begin(), log.end(), line));
}

TEST(PhysicsComponentsTest, OneWorldStepPerFixedStepAndTheTransformFollows)
{
    testing_support::HeadlessGame game;
    GameObject* ball = MakeBall({0.0f, 10.0f, 0.0f});
    auto* counter = ball->AddComponent<CountFixedSteps>();
    game.Advance(1.0);
    // FixedUpdate starts after Start, so the first frame's steps are not counted.
    EXPECT_GE(counter->steps, 195);
    // One second is 200 fixed steps. At 60 frames a second the first frame takes 3 or 4 of them,
    // hence the small allowance below 200.
    EXPECT_LE(counter->steps, 200);
    // 200 steps of semi-implicit Euler: g dt^2 n (n + 1) / 2.
    const float dt = engine::Time::FixedDeltaTime();
    // With dt = 0.005 the fall is 9.81 x 0.000025 x 20100 = 4.93, so y is about 5.07. The
    // continuous formula gives 4.905, off by 0.025 and outside the tolerance, so a missing or
    // doubled step pattern would be noticed.
    EXPECT_NEAR(ball->GetTransform().Position().y, 10.0f - 9.81f * dt * dt * 200.0f * 201.0f / 2.0f, 0.01f);
    // Compared exactly: the transform is given the body's position, not one computed apart from
    // it.
    EXPECT_EQ(ball->GetComponent<engine::Rigidbody>()->Position(), ball->GetTransform().Position());
}

TEST(PhysicsComponentsTest, ContactsReachTheComponentsOfBothObjects)
{
    testing_support::HeadlessGame game;
    std::vector<std::string> log;
    GameObject* ground = MakeGround();
    ground->AddComponent<ContactProbe>(&log);
    GameObject* ball = MakeBall({0.0f, 0.5f, 0.0f});
    auto* probe = ball->AddComponent<ContactProbe>(&log);
    game.Advance(1.0);
    EXPECT_EQ(CountOf(log, "Ball:Enter:Ground"), 1);
    EXPECT_EQ(CountOf(log, "Ground:Enter:Ball"), 1);
    EXPECT_EQ(probe->lastEnter.other, ground);
    EXPECT_NEAR(probe->lastEnter.normal.y, 1.0f, 0.01f); // from the ground towards the ball
    // The ball falls 0.5 - 0.11 = 0.39 m, so it lands at about sqrt(2 x 9.81 x 0.39) = 2.8 m/s.
    // The value recorded is the speed before the impact takes it away.
    EXPECT_LT(probe->lastEnter.relativeVelocity.y, -2.0f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.11f, 0.01f);

    // At 4 m/s the ball rises almost 0.2 m in three frames, enough to part from the ground but too
    // short a time to land again and add a second Enter.
    ball->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 4.0f, 0.0f});
    game.RunFrames(3);
    EXPECT_EQ(CountOf(log, "Ball:Exit:Ground"), 1);
    EXPECT_EQ(CountOf(log, "Ground:Exit:Ball"), 1);
}

// Counts the steps of a resting contact; it has no Enter or Exit hook.
class StayCounter final : public engine::Component {
public:
    int stays = 0;

protected:
    void OnCollisionStay(const engine::Collision&) override { ++stays; }
};

// On its second contact, gives the other object a probe of its own.
class ProbeGiver final : public engine::Component {
public:
    explicit ProbeGiver(std::vector<std::string>* log) : _log(log) {}

protected:
    void OnCollisionEnter(const engine::Collision& c) override
    {
        // The first contact is only counted. The component is added while the contact is being
        // handed out, so the code calling the hooks has to cope with a list that grows.
        if (++_enters == 2 && c.other) c.other->AddComponent<ContactProbe>(_log);
    }

private:
    std::vector<std::string>* _log;
    int _enters = 0;
};

// Contacts skip the components whose class has no hook for them, and the
// objects with none at all: each hook that exists is still called.
TEST(PhysicsComponentsTest, ContactsSkipOnlyComponentsWithoutTheHook)
{
    testing_support::HeadlessGame game;
    std::vector<std::string> log;
    MakeGround(); // no callbacks of its own
    GameObject* ball = MakeBall({0.0f, 0.5f, 0.0f});
    // Two components with different hooks sit on one object: skipping the counter for Enter must
    // not skip the probe as well.
    auto* stays = ball->AddComponent<StayCounter>();
    ball->AddComponent<ContactProbe>(&log);
    game.Advance(1.0);
    EXPECT_EQ(CountOf(log, "Ball:Enter:Ground"), 1);
    // The landing comes after about 0.28 s, which leaves some 0.72 s or 144 steps of rest.
    EXPECT_GT(stays->stays, 100) << "a class with only a Stay hook hears every step of the rest";
    const int restingStays = stays->stays;
    // The count has to go on rising, so a ball long at rest still reports its contact.
    game.RunFrames(2);
    EXPECT_GT(stays->stays, restingStays);

    ball->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 4.0f, 0.0f});
    game.RunFrames(3);
    EXPECT_EQ(CountOf(log, "Ball:Exit:Ground"), 1);
}

TEST(PhysicsComponentsTest, AComponentGivenDuringAContactHearsThatContact)
{
    // The ground's callback runs first (its body is older). At the second
    // landing, when nothing on the ball hears a contact, it gives the ball a
    // probe: the ball's side of that same contact reaches it, as it always did.
    testing_support::HeadlessGame game;
    std::vector<std::string> log;
    GameObject* ground = MakeGround();
    ground->AddComponent<ProbeGiver>(&log);
    GameObject* ball = MakeBall({0.0f, 0.5f, 0.0f});
    game.Advance(1.0);
    // The first landing has happened by now, but nobody logs it: the giver has counted one and the
    // ball has no probe yet.
    EXPECT_TRUE(log.empty());
    // Thrown up at 2 m/s, the ball is back after about 2 x 2 / 9.81 = 0.41 s, well within the 1.5
    // s that follow.
    ball->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 2.0f, 0.0f});
    game.Advance(1.5);
    EXPECT_EQ(CountOf(log, "Ball:Enter:Ground"), 1);
}

TEST(PhysicsComponentsTest, InactiveOrDestroyedObjectsLeaveTheWorld)
{
    testing_support::HeadlessGame game;
    GameObject* ground = MakeGround();
    GameObject* ball = MakeBall({0.0f, 1.0f, 0.0f});
    engine::PhysicsWorld& world = engine::PhysicsSystem::Current()->GetWorld();
    EXPECT_EQ(world.BodyCount(), 2u);

    ball->SetActive(false);
    // Read with no frame in between: switching an object off or on changes the world at once.
    EXPECT_EQ(world.BodyCount(), 1u);
    game.Advance(0.5);
    // Half a second of gravity leaves the height alone, because there is no body to move it.
    EXPECT_FLOAT_EQ(ball->GetTransform().Position().y, 1.0f);
    ball->SetActive(true);
    EXPECT_EQ(world.BodyCount(), 2u);
    game.Advance(0.5);
    // A free fall of 0.5 s covers 1.2 m, so the ball has reached the ground and lies near 0.11.
    EXPECT_LT(ball->GetTransform().Position().y, 0.5f);

    // The box is the ground's one collider; with it disabled the object has no shape left and its
    // body goes, though the object stays active.
    ground->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(world.BodyCount(), 1u);
    engine::Destroy(ball);
    // A frame runs before the count is read, so that the destruction has been carried out.
    game.RunFrames(1);
    EXPECT_EQ(world.BodyCount(), 0u);
}

// A Rigidbody reads its object's current body: the one made when a collider
// changes, none while the object is inactive, and each object its own.
TEST(PhysicsComponentsTest, ARigidbodyReadsTheBodyItsObjectHasNow)
{
    testing_support::HeadlessGame game;
    GameObject* ball = MakeBall({0.0f, 10.0f, 0.0f});
    GameObject* other = MakeBall({5.0f, 20.0f, 0.0f});
    auto* body = ball->GetComponent<engine::Rigidbody>();
    auto* otherBody = other->GetComponent<engine::Rigidbody>();
    game.Advance(0.5);
    const glm::vec3 falling = body->Velocity();
    // Half a second of falling gives about -4.9 m/s. Checking that the ball really moves keeps the
    // comparisons below from passing on two zero speeds.
    ASSERT_LT(falling.y, -3.0f);
    // Reads one body, the other, then the first again, so a remembered body handed to the wrong
    // object would show.
    EXPECT_EQ(body->Position(), ball->GetTransform().Position());
    EXPECT_EQ(otherBody->Position(), other->GetTransform().Position());
    EXPECT_EQ(body->Position(), ball->GetTransform().Position());

    // A new radius makes a new body, which keeps the speed.
    ball->GetComponent<engine::SphereCollider>()->SetRadius(0.2f);
    // No frame has run since the radius changed, so the Rigidbody must already find the new body.
    EXPECT_EQ(body->Position(), ball->GetTransform().Position());
    EXPECT_EQ(body->Velocity(), falling);
    game.RunFrames(2);
    EXPECT_EQ(body->Position(), ball->GetTransform().Position());
    // Falling faster than before shows that the new body is simulated and did not merely copy the
    // old speed.
    EXPECT_LT(body->Velocity().y, falling.y);

    // Inactive, it has no body: the transform's pose and the kept speed are read.
    ball->SetActive(false);
    ball->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(body->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(otherBody->Position(), other->GetTransform().Position());
}

TEST(PhysicsComponentsTest, KinematicAndStaticBodiesFollowTheirTransforms)
{
    testing_support::HeadlessGame game;
    // Without gravity the ball hangs in place, so whatever speed it gets comes from the hand.
    engine::Physics::SetGravity({0.0f, 0.0f, 0.0f});
    GameObject* hand = GameObject::Create("Hand");
    hand->SetTag("Keeper");
    hand->GetTransform().SetPosition({-1.0f, 1.0f, 0.0f});
    hand->AddComponent<engine::CapsuleCollider>()->Set(0.1f, 0.6f, engine::Axis::X);
    hand->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    GameObject* ball = MakeBall({0.0f, 1.0f, 0.0f});
    for (int i = 0; i < 30; ++i) {
        // Over 30 frames the hand goes from x = -1 to x = 2, sweeping across the ball at x = 0.
        hand->GetTransform().Translate({0.1f, 0.0f, 0.0f}); // 6 m/s at 60 frames a second
        game.RunFrames(1);
    }
    // The hand is moved through its transform, yet it must push like a body with a speed; one that
    // merely jumped from place to place would not pass on its 6 m/s.
    EXPECT_GT(ball->GetComponent<engine::Rigidbody>()->Velocity().x, 3.0f);

    GameObject* wall = GameObject::Create("Wall");
    wall->SetTag("Wall");
    wall->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 0.2f});
    // Moved after the collider was added, so the body has to follow the transform. The frame after
    // it gives the sync a chance to run before the ray is cast.
    wall->GetTransform().SetPosition({0.0f, 0.0f, 50.0f});
    game.RunFrames(1);
    auto hit = engine::Physics::Raycast(engine::Ray({0.0f, 0.0f, 40.0f}, {0.0f, 0.0f, 1.0f}), 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, wall);
    // The wall is 0.2 thick and centred at z = 50, so its near face is at 49.9.
    EXPECT_NEAR(hit->point.z, 49.9f, 1e-3f);
}

// Unmoved bodies are skipped by the sync; a move anywhere up the chain must
// still reach the body (seen here by a ray where the wall now stands).
TEST(PhysicsComponentsTest, StaticBodiesFollowMovesOfTheirParentsAndNewParents)
{
    // The moves capture nothing, so plain function pointers will do; each one gets all three
    // objects and uses what it needs.
    struct Case {
        const char* what;
        void (*move)(GameObject* holder, GameObject* wall, GameObject* elsewhere);
    };
    const Case cases[] = {
        {"holder moved", [](GameObject* holder, GameObject*, GameObject*) { holder->GetTransform().SetPosition({0.0f, 0.0f, 10.0f}); }},
        {"holder's parent moved", [](GameObject* holder, GameObject*, GameObject*) { holder->GetTransform().Parent()->SetLocalPosition({0.0f, 0.0f, 10.0f}); }},
        {"moved to a holder 10 m on", [](GameObject*, GameObject* wall, GameObject* elsewhere) { wall->SetParent(elsewhere, false); }},
    };
    for (const Case& test : cases) {
        // A new game for each row, so that no wall from an earlier row is left to stop the ray.
        testing_support::HeadlessGame game;
        GameObject* top = GameObject::Create("Top");
        GameObject* holder = GameObject::Create("Holder", top);
        GameObject* elsewhere = GameObject::Create("Elsewhere");
        elsewhere->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
        GameObject* wall = GameObject::Create("Wall", holder);
        wall->SetTag("Wall");
        wall->GetTransform().SetLocalPosition({0.0f, 0.0f, 50.0f});
        wall->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 0.2f});
        // Lets the sync settle with the wall unmoved first, so the later move is tested on a body
        // it would otherwise skip.
        game.RunFrames(2);
        auto before = engine::Physics::Raycast(engine::Ray({0.0f, 0.0f, 40.0f}, {0.0f, 0.0f, 1.0f}), 100.0f);
        ASSERT_TRUE(before) << test.what;
        EXPECT_NEAR(before->point.z, 49.9f, 1e-3f) << test.what;

        test.move(holder, wall, elsewhere);
        game.RunFrames(1);
        auto after = engine::Physics::Raycast(engine::Ray({0.0f, 0.0f, 40.0f}, {0.0f, 0.0f, 1.0f}), 100.0f);
        ASSERT_TRUE(after) << test.what;
        EXPECT_EQ(after->gameObject, wall) << test.what;
        // Each row shifts the wall by 10 m in its own way, from 49.9 to 59.9. In the last one
        // SetParent with false keeps the local z of 50 under a parent at 10.
        EXPECT_NEAR(after->point.z, 59.9f, 1e-3f) << test.what;
    }
}

TEST(PhysicsComponentsTest, RayThroughTheScreenCentreHitsWhatTheCameraFaces)
{
    testing_support::HeadlessGame game;
    GameObject* target = GameObject::Create("AimSurface");
    target->SetTag("Aim");
    target->GetTransform().SetPosition({0.0f, 1.2f, 0.0f});
    target->AddComponent<engine::BoxCollider>()->SetSize({8.0f, 2.5f, 0.01f});
    target->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    GameObject* hidden = GameObject::Create("Hidden");
    // This box stands between the camera and the target, so the hits below prove that a default
    // ray passes through objects on layer 2.
    hidden->SetLayer(2);
    hidden->GetTransform().SetPosition({0.0f, 1.2f, -5.0f});
    hidden->AddComponent<engine::BoxCollider>()->SetSize({8.0f, 8.0f, 0.1f});

    GameObject* camera = GameObject::Create("Camera");
    camera->GetTransform().SetPosition({0.0f, 1.2f, -15.0f});
    const engine::PerspectiveView view{40.0f, 0.3f, {1080.0f, 1920.0f}};

    // (540, 960) is half of 1080 x 1920, the middle of the screen, so the ray runs straight along
    // the camera's forward axis.
    auto hit = engine::Physics::Raycast(engine::ScreenPointToRay(camera->GetTransform(), view, {540.0f, 960.0f}), 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->tag, "Aim");
    EXPECT_NEAR(hit->point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->point.y, 1.2f, 1e-3f);

    // A point to the right and up lands right and up, and maps back to its pixel.
    const glm::vec2 pixel{700.0f, 1050.0f};
    hit = engine::Physics::Raycast(engine::ScreenPointToRay(camera->GetTransform(), view, pixel), 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_GT(hit->point.x, 0.1f);
    // The pixel is 90 above the middle, and the hit lies above the camera's height of 1.2: screen
    // y grows upwards here.
    EXPECT_GT(hit->point.y, 1.5f);
    bool inFront = false;
    const glm::vec2 back = engine::WorldToScreenPoint(camera->GetTransform(), view, hit->point, &inFront);
    EXPECT_TRUE(inFront);
    EXPECT_NEAR(back.x, pixel.x, 0.5f);
    EXPECT_NEAR(back.y, pixel.y, 0.5f);

    // The target is 15 m away, out of reach of 10 m. The hidden box begins at 9.95 m, within
    // reach, and still does not count.
    EXPECT_FALSE(engine::Physics::Raycast(engine::ScreenPointToRay(camera->GetTransform(), view, {540.0f, 960.0f}), 10.0f));
    // The last argument leaves triggers out, and the target is one.
    EXPECT_FALSE(engine::Physics::Raycast(engine::ScreenPointToRay(camera->GetTransform(), view, {540.0f, 960.0f}), 100.0f, false));
}

TEST(PhysicsComponentsTest, IgnoredObjectsStayIgnoredWhenTheirBodiesAreRebuilt)
{
    testing_support::HeadlessGame game;
    engine::Physics::SetGravity({0.0f, 0.0f, 0.0f});
    std::vector<std::string> log;
    GameObject* real = MakeBall({0.0f, 1.0f, 0.0f});
    GameObject* decoy = MakeBall({0.0f, 1.0f, 1.0f});
    decoy->SetTag("Decoy");
    real->AddComponent<ContactProbe>(&log);
    // Must come before the radius change: the pair has to be remembered for the objects, not for
    // the bodies they had at the time.
    engine::Physics::IgnoreCollision(*real->GetComponent<engine::Collider>(), *decoy->GetComponent<engine::Collider>());
    decoy->GetComponent<engine::SphereCollider>()->SetRadius(0.2f); // rebuilds the decoy's body
    real->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 5.0f});
    game.Advance(0.5);
    EXPECT_TRUE(log.empty());
    // At 5 m/s for 0.5 s the ball reaches z = 2.5, right through the decoy at z = 1. An unchanged
    // speed shows that it was not even slowed.
    EXPECT_GT(real->GetTransform().Position().z, 2.0f);
    EXPECT_NEAR(real->GetComponent<engine::Rigidbody>()->Velocity().z, 5.0f, 1e-3f);
}

TEST(PhysicsComponentsTest, TriggersTellTheirListeners)
{
    testing_support::HeadlessGame game;
    engine::Physics::SetGravity({0.0f, 0.0f, 0.0f});
    std::vector<std::string> log;
    GameObject* area = GameObject::Create("Area");
    area->SetTag("CatchArea");
    auto* box = area->AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f, 2.0f, 1.0f});
    box->SetTrigger(true);
    GameObject* ball = MakeBall({0.0f, 0.0f, -2.0f});
    ball->AddComponent<ContactProbe>(&log);
    // Starting at z = -2 and moving 10 m in the second, the ball passes completely through the
    // area, which spans -0.5 to 0.5.
    ball->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 10.0f});
    game.Advance(1.0);
    // The full log is compared, so repeated trigger calls, or ordinary Enter and Exit calls from a
    // trigger, would fail too.
    EXPECT_EQ(log, (std::vector<std::string>{"Ball:TriggerEnter:CatchArea", "Ball:TriggerExit:CatchArea"}));
}

TEST(PhysicsComponentsTest, ColliderBoundsFollowPositionScaleAndRotation)
{
    testing_support::HeadlessGame game;
    GameObject* parent = GameObject::Create("Goal");
    parent->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    GameObject* post = GameObject::Create("Post", parent);
    post->GetTransform().SetLocalPosition({1.83f, 1.22f, 0.0f});
    auto* cylinder = post->AddComponent<engine::CylinderCollider>();
    cylinder->Set(0.06f, 2.44f);
    engine::Bounds b = cylinder->GetBounds();
    // The parent's scale of 2 in x doubles the local offset: 1.83 x 2 = 3.66.
    EXPECT_NEAR(b.center.x, 3.66f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.12f, 1e-4f); // radius scaled by the wider of x and z
    EXPECT_NEAR(b.extents.y, 1.22f, 1e-4f);

    GameObject* box = GameObject::Create("Box");
    box->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->SetSize({4.0f, 1.0f, 1.0f});
    collider->SetCenter({1.0f, 0.0f, 0.0f});
    b = collider->GetBounds();
    // A quarter turn about y swaps the box's x and z, so the length of 4 now gives a half size of
    // 2 along z and 0.5 along x.
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-4f);
    // The centre offset of 1 along x turns into z as well. Its sign depends on the direction of
    // rotation, so only the distance is checked here.
    EXPECT_NEAR(std::abs(b.center.z), 1.0f, 1e-4f);
    // The physics world agrees.
    const engine::Bounds fromWorld = engine::PhysicsSystem::Current()->GetWorld().GetBounds(
        engine::PhysicsSystem::Current()->BodyOf(*box));
    // Compared with its sign, so the collider and the body must have turned the same way.
    EXPECT_NEAR(fromWorld.center.z, b.center.z, 1e-3f);
    EXPECT_NEAR(fromWorld.extents.z, b.extents.z, 1e-3f);
}

TEST(PhysicsComponentsTest, CapsuleAndCylinderShareTheirSizingButKeepTheirKind)
{
    testing_support::HeadlessGame game;
    GameObject* go = GameObject::Create("Axial");
    go->GetTransform().SetLocalScale({3.0f, 2.0f, 0.5f});
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    auto* cylinder = go->AddComponent<engine::CylinderCollider>();
    struct Case {
        engine::AxialCollider* collider;
        engine::ShapeDesc::Kind kind;
    };
    // Both go through the same AxialCollider pointer and get the same settings, so the kind is the
    // one thing that should differ.
    for (const Case& c : {Case{capsule, engine::ShapeDesc::Kind::Capsule}, Case{cylinder, engine::ShapeDesc::Kind::Cylinder}}) {
        c.collider->Set(0.25f, 1.5f, engine::Axis::Z);
        c.collider->SetCenter({1.0f, 1.0f, 2.0f});
        const engine::ShapeDesc shape = c.collider->Shape({3.0f, 2.0f, 0.5f});
        EXPECT_EQ(shape.kind, c.kind);
        EXPECT_EQ(shape.axis, engine::Axis::Z);
        // Along the z axis the radius takes the larger of the scales 3 and 2: 0.25 x 3 = 0.75. The
        // height takes the z scale: 1.5 x 0.5 = 0.75.
        EXPECT_FLOAT_EQ(shape.radius, 0.75f); // the wider of x and y
        EXPECT_FLOAT_EQ(shape.height, 0.75f);
        // The centre is scaled on each axis by itself: 1 x 3 = 3 in x and 2 x 0.5 = 1 in z.
        EXPECT_FLOAT_EQ(shape.center.x, 3.0f);
        EXPECT_FLOAT_EQ(shape.center.z, 1.0f);
    }
}

} // namespace

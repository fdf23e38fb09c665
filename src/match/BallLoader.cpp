/*
 * Follows one ball from launch to verdict. Build assembles the parts and Awake caches the body and
 * collider; the launcher then calls StartCurl for a curling shot and SetIsShot, and the next
 * Update starts the watch. From there Update sorts each frame into past the goal line, moving
 * towards it, or neither, and lets a timer per case run until FinishShot ends the watch. Physics
 * feeds the same state from the side: FixedUpdate bends the flight, and OnCollisionEnter stops the
 * bending and notes a keeper's touch, which shortens two of the timers.
 */
#include "match/BallLoader.h"

#include "base/AppActions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "match/GoalPostLoader.h"
#include "match/MatchPrefs.h"
#include "match/ShotCurl.h"
#include "match/StadiumArt.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace App::Stadium {

namespace {

#if defined(__ANDROID__)
constexpr float kMaximumDeltaTime = 0.2f;
#else
constexpr float kMaximumDeltaTime = 0.1f;
#endif

} // namespace

BallLoader* BallLoader::Build(engine::GameObject* parent, const glm::vec3& position)
{
    engine::GameObject* ball = engine::GameObject::Create("Ball", parent);
    ball->SetTag("Ball");
    ball->GetTransform().SetPosition(position);
    engine::GameObject* mesh = engine::GameObject::Create("Mesh", ball);
    engine::GameObject* trail = engine::GameObject::Create("Trail", ball);
    engine::GameObject* shadow = engine::GameObject::Create("FakeShadow", parent);
    shadow->GetTransform().SetPosition({position.x, 0.01f, position.z});

    // The look: the panelled ball, its fading trail in flight, a soft shadow.
    mesh->GetTransform().SetLocalScale(glm::vec3(2.0f * RADIUS));
    mesh->AddComponent<engine::MeshFilter>(StadiumArt::BallMesh());
    engine::Material panels;
    panels.texture = StadiumArt::BallPanels();
    mesh->AddComponent<engine::MeshRenderer>()->SetMaterial(panels);
    auto* ribbon = trail->AddComponent<engine::TrailRenderer>();
    ribbon->time = 0.35f;
    ribbon->startWidth = 0.16f;
    ribbon->endWidth = 0.0f;
    ribbon->startColor = engine::Color{1.0f, 1.0f, 1.0f, 0.55f};
    ribbon->endColor = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    auto* blob = shadow->AddComponent<engine::BlobShadow>();
    blob->radius = 0.16f;
    blob->opacity = 0.5f;

    auto* collider = ball->AddComponent<engine::SphereCollider>();
    collider->SetRadius(RADIUS);
    collider->SetMaterial(0.5f, 0.6f, 0.05f);
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetMass(MASS);
    // No drag: the launcher's aim is the drag-free parabola.
    body->SetDrag(0.0f, 0.3f);

    auto* loader = ball->AddComponent<BallLoader>();
    loader->_renderer = mesh;
    loader->_trail = trail;
    loader->_fakeShadow = shadow;
    trail->SetActive(false);
    return loader;
}

void BallLoader::Awake()
{
    MyRigidbody = GetComponent<engine::Rigidbody>();
    MySphereCollider = GetComponent<engine::SphereCollider>();
    if (_trail) _trail->SetActive(false);
    engine::Time::SetMaximumDeltaTime(kMaximumDeltaTime);
    engine::Time::SetFixedDeltaTime(engine::PhysicsWorld::DefaultFixedStep());
    _isShot = false;
}

void BallLoader::ShowTrail()
{
    if (_trail && !_isFake) _trail->SetActive(true);
}

void BallLoader::StartCurl(float turnRate, const glm::vec3& launchVelocity)
{
    const glm::vec3 planar(launchVelocity.x, 0.0f, launchVelocity.z);
    // A launch with no horizontal part has no heading, and normalize would divide by zero; such a
    // flight gets no curl.
    if (turnRate == 0.0f || !(glm::length(planar) > 1e-4f)) {
        _turnRate = 0.0f;
        return;
    }
    _turnRate = turnRate;
    _curlTime = 0.0f;
    _launchHeading = glm::normalize(planar);
    // Seen spinning about the up axis, the way it turns.
    if (MyRigidbody) MyRigidbody->SetAngularVelocity({0.0f, turnRate / ShotCurl::MAX_TURN_RATE * ShotCurl::MAX_SPIN, 0.0f});
}

void BallLoader::FixedUpdate()
{
    // Not tied to IsShot: a goal is decided on the line, and the flight curls on into the net.
    if (_turnRate == 0.0f || !MyRigidbody) return;
    // Worked out from the current velocity each step, so the push turns along with the flight;
    // Acceleration mode leaves the ball's mass out.
    const glm::vec3 a = ShotCurl::CurlAcceleration(MyRigidbody->Velocity(), _turnRate, engine::Time::FixedDeltaTime());
    MyRigidbody->AddForce(a, engine::Rigidbody::ForceMode::Acceleration);
    _curlTime += engine::Time::FixedDeltaTime();
}


// Only the visible parts are switched off. The ball object stays active, so a decoy still flies,
// collides and is judged.
void BallLoader::SetIsFake()
{
    _isFake = true;
    if (MatchPrefs::Current().DebugCanSeeFakeBall()) return;
    for (engine::GameObject* part : {_renderer, _trail, _fakeShadow})
        if (part) part->SetActive(false);
}

void BallLoader::Update()
{
    if (!MyRigidbody) return;
    // _flagUpdate is never cleared, so a ball is watched for one flight only; a second
    // SetIsShot(true) starts no new watch.
    if (_isShot && !_flagUpdate) {
        _flagUpdate = true;
        _count1 = _count2 = _count3 = 0.0f;
        _canCheckGoal = true;
        _touchedByKeeper = false;
        _posCur = _posPrev = MyRigidbody->Position();
    }
    // Ahead of the early return below, so the shadow follows before the launch and after the
    // verdict too.
    if (_fakeShadow && _fakeShadow->IsActiveSelf()) {
        const glm::vec3 p = MyRigidbody->Position();
        _fakeShadow->GetTransform().SetPosition({p.x, 0.01f, p.z});
    }
    if (!_canCheckGoal) return;

    GoalPostLoader* goal = GoalPostLoader::Ins();
    if (!goal || !goal->BotPoint) return;
    _posPrev = _posCur;
    _posCur = MyRigidbody->Position();
    const float dt = engine::Time::DeltaTime();
    const glm::vec3& p = _posCur;

    // The ball's centre decides. Past the line but outside the mouth it has the full DECIDE_TIME
    // to enter, even after a keeper's touch.
    if (p.z >= goal->BotPoint->Position().z) {
        const bool inMouth = p.z <= goal->BackPoint->Position().z && goal->LeftPoint->Position().x < p.x
            && p.x < goal->RightPoint->Position().x && 0.0f < p.y && p.y < goal->TopPoint->Position().y;
        if (inMouth) {
            _count1 = 0.0f;
            FinishShot(true, goal->Classify(p));
            return;
        }
        _count1 += dt;
        if (_count1 > DECIDE_TIME) FinishShot(false, GoalPostArea::None);
        return;
    }

    const float decideTime = _touchedByKeeper ? SAVED_DECIDE_TIME : DECIDE_TIME;
    if (p.z > _posPrev.z) {
        _count2 = 0.0f;
        const glm::vec3 v = MyRigidbody->Velocity();
        const float s2 = glm::dot(v, v);
        // The allowed distance from the middle grows with speed. At 1.2 m/s s2 is 1.44 and the
        // limit 4, so a ball at x = 4.5 and still moving out is wide, one at x = 3 is not. Below
        // about 0.55 m/s the limit is 0, and a ball off the centre line counts as wide even
        // without drifting out.
        const float limit = s2 < 0.3f ? 0.0f : (s2 < 2.0f ? 4.0f : 10.0f);
        const bool wide = std::abs(p.x) > limit && (std::abs(p.x) > std::abs(_posPrev.x) || s2 < 0.3f);
        if (wide) {
            _count3 += dt;
            if (_count3 > decideTime) FinishShot(false, GoalPostArea::None);
        } else {
            _count3 = 0.0f;
        }
    } else {
        // The first watched frame lands here if the ball is short of the line, as both positions
        // are equal; the next forward frame sets the timer back to 0.
        _count2 += dt;
        if (_count2 > decideTime) FinishShot(false, GoalPostArea::None);
    }
}

void BallLoader::FinishShot(bool isGoal, GoalPostArea area)
{
    // Cleared before the event, so listeners find IsDecided true and IsShot false. Decoys raise it
    // too, marked by the first argument.
    _canCheckGoal = false;
    _isShot = false;
    AppActions::FinishShoot().Raise(_isFake, isGoal, area);
}

void BallLoader::OnCollisionEnter(const engine::Collision& collision)
{
    // A touch takes the swerve out of the flight.
    _turnRate = 0.0f;
    if (collision.otherTag == "Net") {
        if (MyRigidbody) MyRigidbody->SetVelocity(MyRigidbody->Velocity() / 3.0f);
    } else if (collision.otherTag == "Pole") {
        if (!_isFake) AppActions::HitPost().Raise();
    } else if (collision.otherTag == "Keeper") {
        // Recorded for decoys as well; Update then ends a rebound after 0.2 seconds instead of 1.
        _touchedByKeeper = true;
        if (!_isFake) AppActions::HitGK().Raise();
    }
}

} // namespace App::Stadium

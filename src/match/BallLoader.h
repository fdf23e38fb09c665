// One ball of a kick (the real one or a decoy). Once launched it watches its
// own position every frame against the goal and reports exactly one outcome
// through FinishShoot: a goal with the part of the goal it entered, or no
// goal after being wide, stopped or coming back for more than a second of
// game time (a fifth of that once the keeper has touched it: it cannot go
// back in by itself then). Contacts with the net slow it; with a post or the keeper they
// raise HitPost / HitGK (real balls only). A shot with curl turns in the air
// by a sideways force every physics step until its first contact. Made and destroyed by the stadium
// with its kick; the match and the keeper hold references to it.
#pragma once

#include "base/GoalPostArea.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Component.h"

namespace App::Stadium {

class BallLoader : public engine::Component {
public:
    static constexpr float RADIUS = 0.11f;
    static constexpr float MASS = 0.43f;
    // Past this time (game seconds) wide, stopped or outside the mouth, a flight is a miss.
    static constexpr float DECIDE_TIME = 1.0f;
    // The same once the keeper has touched the ball and turned it away: a save is
    // known then, and its icon and word should not wait out a whole second.
    static constexpr float SAVED_DECIDE_TIME = 0.2f;

    engine::Rigidbody* MyRigidbody = nullptr;
    engine::SphereCollider* MySphereCollider = nullptr;

    [[nodiscard]] bool IsFake() const noexcept { return _isFake; }
    [[nodiscard]] bool IsShot() const noexcept { return _isShot; }
    void SetIsShot(bool isShot) noexcept { _isShot = isShot; }
    // Marks a new ball as a decoy: hidden (unless the debug switch shows decoys) and never scored.
    void SetIsFake();
    // The trail shows from the launch on (never for a decoy).
    void ShowTrail();

    // The sidespin share (-1 to 1, ShotCurl) of the next launch; the launcher reads it.
    void SetCurl(float curl) noexcept { _curl = curl; }
    [[nodiscard]] float Curl() const noexcept { return _curl; }
    // From the launcher: the flight turns at `turnRate` (radians per second)
    // from `launchVelocity` on, until the ball first touches anything.
    void StartCurl(float turnRate, const glm::vec3& launchVelocity);
    // Whether the ball is still turning in flight.
    [[nodiscard]] bool IsCurling() const noexcept { return _turnRate != 0.0f; }
    [[nodiscard]] float TurnRate() const noexcept { return _turnRate; }
    // The horizontal direction the curling ball was launched in.
    [[nodiscard]] const glm::vec3& LaunchHeading() const noexcept { return _launchHeading; }
    // Seconds of curling flight so far.
    [[nodiscard]] float CurlTime() const noexcept { return _curlTime; }
    // True once FinishShoot was raised for this flight.
    [[nodiscard]] bool IsDecided() const noexcept { return _flagUpdate && !_canCheckGoal; }

    // Visible parts; made by Build, hidden for decoys.
    [[nodiscard]] engine::GameObject* Trail() const noexcept { return _trail; }
    [[nodiscard]] engine::GameObject* FakeShadow() const noexcept { return _fakeShadow; }
    [[nodiscard]] engine::GameObject* MeshObject() const noexcept { return _renderer; }

    // A ball at `position` with its body, collider, mesh, trail and shadow.
    static BallLoader* Build(engine::GameObject* parent, const glm::vec3& position);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void FinishShot(bool isGoal, GoalPostArea area);

    engine::GameObject* _trail = nullptr;
    engine::GameObject* _fakeShadow = nullptr;
    engine::GameObject* _renderer = nullptr;
    bool _isFake = false;
    bool _isShot = false;
    glm::vec3 _posCur{0.0f};
    glm::vec3 _posPrev{0.0f};
    bool _canCheckGoal = false;
    bool _touchedByKeeper = false; // this flight
    float _count1 = 0.0f; // past the line, outside the mouth
    float _count2 = 0.0f; // not moving towards the goal
    float _count3 = 0.0f; // moving wide of the goal
    bool _flagUpdate = false;
    float _curl = 0.0f;
    float _turnRate = 0.0f; // 0: no curl, or none left after a contact
    glm::vec3 _launchHeading{0.0f, 0.0f, 1.0f};
    float _curlTime = 0.0f; // seconds of curling flight
};

} // namespace App::Stadium

/*
 * Steers one keeper through a kick from the position of its target object, which
 * KeeperTargetLoader moves. Each physics step with a flying ball turns the offset to that target
 * into blend parameters and, once, starts the dive. Each frame then acts on the animator's current
 * state: side-stepping while it is free, sliding between the stored start and end x during a save.
 * The late update stores the hit weight that the IK callback applies to both hands. Without a
 * ball, an animator and a target no dive starts.
 */
#include "match/KeeperLoader.h"

#include "base/AppActions.h"
#include "base/Debug.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "match/CloneKeeperLoader.h"
#include "match/KeeperAnimatorController.h"
#include "match/KeeperFigure.h"
#include "match/KeeperTargetLoader.h"
#include "persistence/LocalData.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace App::Stadium {

namespace {

// In these states the keeper may still step, change its blend direction and plan the end points of
// its dive.
bool IsFreeState(const engine::AnimatorStateInfo& s)
{
    return s.IsName("idle") || s.IsName("move left") || s.IsName("move right");
}

// Both dives keep taking distance and height, but only "save" slides the body in Update.
bool IsSaveState(const engine::AnimatorStateInfo& s) { return s.IsName("save") || s.IsName("save center"); }

} // namespace

// Held as a replaceable function and asked again at each prediction; an empty function counts as
// the switch being off.
std::function<bool()> KeeperLoader::IsKeeperNeverStupid = [] {
    return LocalData::Debug_IsKeeperNeverStupid().GetBool();
};

KeeperLoader::KeeperLoader()
    // The computer's levels keep the match's balance (bench_stadium_match
    // records their save rates); their dives fly shorter than the user's.
    : _levels{{1, 0.35f, 1.5f, 0.93f, 90.0f}, {2, 0.6f, 2.0f, 1.1f, 75.0f}, {3, 0.6f, 2.5f, 1.1f, 50.0f},
              {4, 0.8f, 2.6f, 1.15f, 40.0f}, {5, 0.95f, 2.8f, 1.24f, 20.0f}, {6, 1.0f, 3.0f, 1.3f, 10.0f},
              {7, 1.0f, 3.0f, 1.3f, 0.0f}},
      // The user's keeper dives as far as the body reaches, and never guesses wrong.
      _userLevel{USER_LEVEL, 1.0f, 3.0f, 2.1f, 0.0f, 0.0f},
      // The sideways travel builds up over the whole dive: a late dive arrives half way.
      _curve(engine::AnimationCurve::Smooth({{0.0f, 0.0f}, {0.2f, 0.12f}, {0.5f, 0.5f}, {0.8f, 0.88f}, {1.0f, 1.0f}})),
      // The hands reach from early in the dive until the body lands.
      _plainFreeHitWeight(engine::AnimationCurve::Smooth({{0.0f, 0.3f}, {0.3f, 1.0f}, {1.2f, 1.0f}, {2.0f, 0.2f}})),
      // Full reach when the ball is close to the target, none while it is far away.
      _distanceWeight(engine::AnimationCurve::Smooth({{0.0f, 1.0f}, {2.0f, 1.0f}, {6.0f, 0.3f}, {11.0f, 0.0f}}))
{
    // A curling shot is read along the way it was struck, the better keepers
    // foreseeing part of its swerve; none foresees all of it.
    constexpr float kSwerveRead[] = {0.0f, 0.15f, 0.3f, 0.45f, 0.6f, 0.7f, 0.8f};
    // The values go in by row position, so level 1 gets 0 and level 7 gets 0.8. A new level row
    // needs a value of its own here, or the loop would read past the end of the array. The user's
    // row is not touched and keeps 0.
    for (size_t i = 0; i < _levels.size(); ++i) _levels[i].SwerveRead = kSwerveRead[i];
}

void KeeperLoader::Awake()
{
    SetLevel(0);
    // The handlers get no ball: a post hit lets the hands reach again and a keeper hit stops them,
    // whichever ball caused it.
    _onHitPost = AppActions::HitPost().Connect(this, &KeeperLoader::OnHitPost);
    _onHitGK = AppActions::HitGK().Connect(this, &KeeperLoader::OnHitGK);
    if (_refs.animator) {
        _refs.animator->onAnimatorMove = [this](engine::Animator& a) { OnAnimatorMove(a); };
        _refs.animator->onAnimatorIK = [this](engine::Animator& a, int) { OnAnimatorIK(a); };
    }
}

void KeeperLoader::OnDestroy()
{
    // The connections and the animator's callbacks point at this object, so they are dropped
    // before it goes.
    _onHitPost.Disconnect();
    _onHitGK.Disconnect();
    if (_refs.animator) {
        _refs.animator->onAnimatorMove = nullptr;
        _refs.animator->onAnimatorIK = nullptr;
    }
}

void KeeperLoader::SetLevel(int levelId)
{
    if (_levels.empty()) {
        Debug::LogError("[SetLevel] No levels", this);
        return;
    }
    auto it = std::find_if(_levels.begin(), _levels.end(), [&](const KeeperLevel& l) { return l.Id == levelId; });
    // An id that is neither USER_LEVEL nor in the table falls back to the last row, the strongest
    // computer keeper. The row is copied, so the keeper plays on its own copy.
    _curLevel = levelId == USER_LEVEL ? _userLevel : (it != _levels.end() ? *it : _levels.back());
    Debug::Log("[SetLevel] CurLevel=" + std::to_string(_curLevel.Id), this);
}

void KeeperLoader::Init(const std::string& flagSprite, bool isUserKeeping, engine::Color kitColor)
{
    KitColor = kitColor;
    FrontFlag = BackFlag = flagSprite;
    IsFrontFlagShown = !isUserKeeping;
    IsBackNameShown = false;
    if (auto* figure = GetComponent<KeeperFigure>()) figure->Dress(kitColor, flagSprite, IsFrontFlagShown);
}

bool KeeperLoader::CanPredictWrongDirection() const
{
    if (IsKeeperNeverStupid && IsKeeperNeverStupid()) return false;
    const int r = engine::Random::Range(0, 101);
    // The comparison is strict and the draw is not below 0, so 0 percent never guesses wrong; 90
    // percent does for draws 0 to 89.
    return _curLevel.FalsePredictionPercent > static_cast<float>(r);
}

void KeeperLoader::SetMove(int move)
{
    engine::Animator* animator = _refs.animator.Get();
    if (animator && animator->IsEnabled()) animator->SetInteger(_moveParam, move);
}

void KeeperLoader::FixedUpdate()
{
    BallLoader* ball = _ball.Get();
    const engine::Transform* targetMark = _refs.target.Get();
    if (!ball || !ball->IsShot() || !ball->MyRigidbody || !targetMark) return;
    // Tells LateUpdate that a physics step saw the ball in flight; without it the hit weight keeps
    // its last value.
    _isFrameUpdated = true;
    engine::Animator* animator = _refs.animator.Get();
    engine::Animator* clone = _refs.cloneAnimator.Get();
    const glm::vec3 self = GetTransform().Position();
    const glm::vec3 target = targetMark->Position();
    const glm::vec3 ballPos = ball->MyRigidbody->Position();
    const glm::vec3 v = ball->MyRigidbody->Velocity();

    const float a = target.x - self.x;
    // Direction is nearly a switch: an offset of -0.05 or less gives 0, dead ahead gives 0.5, and
    // 0.05 or more gives 1.
    _direction = (std::clamp(a, -_minDistance, _minDistance) + _minDistance) / (2.0f * _minDistance);
    // Distance ignores the side: with limits 0.05 and 2.0, an offset of 1.025 to either side gives
    // 0.975 / 1.95 = 0.5.
    _distance = (std::clamp(std::abs(a), _minDistance, _maxDistance) - _minDistance) / (_maxDistance - _minDistance);
    _height = (std::clamp(target.y, _minHeight, _maxHeight) - _minHeight) / (_maxHeight - _minHeight);

    // The blend is fed only until the ball reaches z = 0, and only in the states Update has
    // allowed. The clone gets the same values as the keeper, so both hold the same pose blend.
    if (_isParamsUpdated && ballPos.z < 0.0f && animator && animator->IsEnabled()) {
        engine::Animator* const animators[] = {animator, clone};
        for (size_t i = 0; i < std::size(animators); ++i) {
            engine::Animator* an = animators[i];
            if (!an) continue;
            const BlendParams& params = _blendParams[i];
            // Direction stops changing once a dive begins, so the body cannot swap sides in
            // mid-air; height stops once the ball is touched.
            if (_isUpdateDirection) an->SetFloat(params.direction, _direction);
            an->SetFloat(params.distance, _distance);
            if (!_isBallTouched) an->SetFloat(params.height, _height);
        }
    }

    if (_isSaved || !animator) return;
    const float length = clone ? clone->GetCurrentStateInfo(0).length : KeeperAnimatorController::SAVE_LENGTH;
    // A ball that stands still or flies away from the goal starts no dive, and the division below
    // never sees zero.
    if (v.z <= 0.0f) return;
    const float t = (target.z - ballPos.z) / v.z;
    const float window = length * _curLevel.DelayFactor;
    // The dive starts when the ball's remaining flight time fits in the window. With a length of 1
    // and a factor of 0.35, the keeper waits until the ball is 0.35 seconds away.
    if (t >= 0.0f && t <= window) {
        _isSaved = true;
        // Below 0.2, an offset under about 0.44, the centre save is played. The start time makes
        // up for a late trigger at double rate: window 0.35 and t 0.30 start the dive at 0.1.
        animator->Play(_distance < 0.2f ? "save center" : "save", 0, (window - t) * _predictFactor);
    }
}

void KeeperLoader::Update()
{
    BallLoader* ball = _ball.Get();
    engine::Animator* animator = _refs.animator.Get();
    if (!ball || !animator) return;
    engine::Transform& self = GetTransform();
    const float dt = engine::Time::DeltaTime();
    const engine::AnimatorStateInfo state = animator->GetCurrentStateInfo(0);
    const bool isFree = IsFreeState(state);
    _isUpdateDirection = isFree;
    _isParamsUpdated = isFree || IsSaveState(state);

    if (ball->IsShot()) {
        if (isFree) {
            MoveAndThink();
        } else if (state.IsName("save")) {
            glm::vec3 p = self.Position();
            // The end points are those of the last free frame, since MoveAndThink does not run
            // during a save; the slide therefore follows a fixed path.
            p.x = glm::mix(_startX, _endX, _curve.Evaluate(state.normalizedTime));
            self.SetPosition(p);
            _isSaving = true;
            _isPostSave = false;
        } else {
            _isSaving = false;
        }
        // The first frame in which _isSaving has dropped after being set starts the glide below.
        if (_isPreSave && !_isSaving) _isPostSave = true;
        _isPreSave = _isSaving;
    } else if (_isFreeMove) {
        SetMove(0);
    }

    if (_isPostSave) {
        _postSaveDeltaTime += dt;
        // The glide lasts _postSaveMaxTime, one second, and the timer returns to zero for the next
        // one.
        if (_postSaveDeltaTime >= _postSaveMaxTime) {
            _isPostSave = false;
            _postSaveDeltaTime = 0.0f;
        }
        glm::vec3 p = self.Position();
        p.x += dt * _postSaveMoveSpeed * _sign;
        self.SetPosition(p);
    }

    if (!_isFreeMove && isFree && !_isPostSave) SetMove(0);
    if (engine::GameObject* shadow = _refs.fakeShadow.Get(); shadow && shadow->IsActiveInHierarchy()) {
        const glm::vec3 p = self.Position();
        const glm::vec3 s = shadow->GetTransform().Position();
        // The shadow follows in x and z but keeps its own height, so it stays on the ground.
        shadow->GetTransform().SetPosition({p.x, s.y, p.z});
    }
}

void KeeperLoader::MoveAndThink()
{
    if (!_refs.target) return;
    const float x = GetTransform().Position().x;
    const float a = _refs.target->Position().x - x;
    _sign = a > 0.0f ? 1.0f : (a < 0.0f ? -1.0f : 0.0f);
    CloneKeeperLoader* clone = CloneKeeperLoader::Ins();
    const float c = clone ? (_direction != 0.0f ? clone->LeftDistance() : clone->RightDistance()) : 0.0f;
    if (_isFreeMove) {
        SetMove(0);
        // Steps only when the target is beyond the clone's side distance plus 0.3 of the flight:
        // with c = 1.2 and a flight of 1.1, beyond 1.53. The sign is negated because
        // OnAnimatorMove subtracts the move.
        if (std::abs(a) > c + 0.3f * _curLevel.FlyDistance) SetMove(static_cast<int>(-_sign));
    }
    // The body's travel is what the side distance c leaves over, at most FlyDistance. With c = 1.2
    // and a flight of 1.1, an offset of 2 gives 0.8 and an offset of 3 gives 1.1. An offset
    // smaller than c gives a negative travel, away from the target.
    const float e = std::clamp(std::abs(a), 0.0f, c + _curLevel.FlyDistance) - c;
    _startX = x;
    _endX = x + e * _sign;
    _postSaveMoveSpeed = e;
}

void KeeperLoader::OnAnimatorMove(engine::Animator& animator)
{
    if (animator.GetInteger(_moveParam) == 0) return; // standing: nothing to move
    glm::vec3 p = GetTransform().Position();
    // A move of -1 raises x. Level 1 steps at 1.5 * 0.2 = 0.3 units per second, level 7 at 0.6.
    p.x -= _curLevel.MoveSpeed * _baseSpeed * engine::Time::DeltaTime() * static_cast<float>(animator.GetInteger(_moveParam));
    GetTransform().SetPosition(p);
}

void KeeperLoader::OnAnimatorIK(engine::Animator& animator)
{
    const glm::vec3 goal = _refs.target ? _refs.target->Position() : GetTransform().Position();
    animator.SetIKPosition(engine::AvatarIKGoal::LeftHand, goal);
    animator.SetIKPosition(engine::AvatarIKGoal::RightHand, goal);
    // Both hands reach, whichever side the dive goes.
    const float weight = _weight * _hitWeight * 2.0f;
    // With _weight at 0.1, a hit weight of 1 becomes an IK weight of 0.2.
    animator.SetIKPositionWeight(engine::AvatarIKGoal::LeftHand, weight);
    animator.SetIKPositionWeight(engine::AvatarIKGoal::RightHand, weight);
}

void KeeperLoader::LateUpdate()
{
    if (!_isFrameUpdated) return;
    _hitWeight = GetHitWeight();
    _isFrameUpdated = false;
}

float KeeperLoader::GetHitWeight() const
{
    BallLoader* ball = _ball.Get();
    engine::Animator* animator = _refs.animator.Get();
    const engine::Transform* targetMark = _refs.target.Get();
    if (!ball || !ball->MyRigidbody || !animator || !targetMark || _isBallTouched) return 0.0f;
    const engine::AnimatorStateInfo state = animator->GetCurrentStateInfo(0);
    if (!IsSaveState(state)) return 0.0f;
    const glm::vec3 target = targetMark->Position();
    // A target this high is given up; a wrong guess can lift the prediction to 4.3.
    if (target.y >= 2.5f) return 0.0f;
    // The two shares multiply: at the very start of a dive with the ball 6 units away, 0.3 * 0.3 =
    // 0.09.
    return _plainFreeHitWeight.Evaluate(state.normalizedTime) *
           _distanceWeight.Evaluate(std::abs(target.z - ball->MyRigidbody->Position().z));
}

KeeperLoader* KeeperLoader::Build(engine::GameObject* parent, bool withLook)
{
    engine::GameObject* root = engine::GameObject::Create("Keeper", parent);
    root->GetTransform().SetPosition({0.0f, 0.0f, PLANE_Z});
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(KeeperAnimatorController::Keeper());

    CloneKeeperLoader* clone = CloneKeeperLoader::Build(root);

    engine::GameObject* targetObj = engine::GameObject::Create("Target", root);
    auto* targetLoader = targetObj->AddComponent<KeeperTargetLoader>();
    engine::GameObject* mark = engine::GameObject::Create("TargetMark", root);
    mark->GetTransform().SetPosition({0.0f, 0.0f, PLANE_Z});
    // The mark's up axis is the plane's normal: towards the goal.
    mark->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});

    engine::GameObject* shadow = engine::GameObject::Create("FakeShadow", root);
    shadow->GetTransform().SetPosition({0.0f, 0.01f, PLANE_Z});

    KeeperFigure::Build(root, animator, withLook);

    // Awake ran on AddComponent: the parts are set before the keeper is added.
    auto* keeper = root->AddComponent<KeeperLoader>();
    targetLoader->SetRefs({.keeperLoader = keeper, .targetMark = &mark->GetTransform()});
    keeper->SetRefs({.animator = animator,
                     .cloneAnimator = clone->GetRefs().animator,
                     .target = &targetObj->GetTransform(),
                     .fakeShadow = shadow});
    // Awake hooks these callbacks only if the refs already hold an animator, and they are filled
    // after AddComponent, so the hooks are set here too.
    animator->onAnimatorMove = [keeper](engine::Animator& a) { keeper->OnAnimatorMove(a); };
    animator->onAnimatorIK = [keeper](engine::Animator& a, int) { keeper->OnAnimatorIK(a); };
    return keeper;
}

} // namespace App::Stadium

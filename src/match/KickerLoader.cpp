/*
 * Sets up one kicker and runs its kicks. Build assembles the object, shadow and figure; Init then
 * picks the spot, obtains the launcher and dresses the figure, and has to run before Shoot, which
 * otherwise finds no launcher. Each Shoot starts its own IEShoot task, and these tasks share the
 * animator, the launcher and the shot flag. Update keeps the shadow under the feet.
 */
#include "match/KickerLoader.h"

#include "base/Debug.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/BlobShadow.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "match/BallLauncher.h"
#include "match/BallLoader.h"
#include "match/KickerAnimatorController.h"
#include "match/KickerFigure.h"
#include "match/StadiumManager.h"

namespace App::Stadium {

void KickerLoader::Init(const std::string& flagSprite, engine::Color kitColor)
{
    _isRight = engine::Random::Range(0, 2);
    engine::Transform& self = GetTransform();
    self.SetLocalPosition(_isRight == 1 ? _leftPos : _rightPos);
    self.SetLocalEulerAngles(_isRight == 1 ? _leftRot : _rightRot);

    if (StadiumManager* stadium = StadiumManager::Ins()) _ballLauncher = stadium->CreateBallLauncher();
    if (!_ballLauncher) Debug::LogError("[Init] There is no ball launcher", this);

    KitColor = kitColor;
    BackFlag = flagSprite;
    IsBackNameShown = false;
    // The ball point, the foot flag and the dress are all set before Pose, so that the first pose
    // already has them.
    if (KickerFigure* figure = _refs.figure.Get()) {
        if (BallLauncher* launcher = _ballLauncher.Get(); launcher && launcher->GetRefs().firePoint)
            figure->SetBallPoint(launcher->GetRefs().firePoint->Position());
        // The flag runs opposite to _isRight: a draw of 1 takes the left spot and sets "is_right"
        // to false, a draw of 0 sets it to true.
        if (_refs.animator) _refs.animator->SetBool("is_right", _isRight == 0);
        figure->Dress(kitColor, flagSprite);
        figure->Pose();
    }
}

void KickerLoader::ShowTell(float shown)
{
    // Kept here as well as in the figure, so ShownTell answers even when there is no figure.
    _tell = shown;
    if (_refs.figure) _refs.figure->SetTell(shown);
}

void KickerLoader::Shoot(const glm::vec3& point, BallLoader* ballLoader, bool isOppoTurn, bool isSlowMotionForced,
                         float delayTime)
{
    StartCoroutine(IEShoot(point, engine::Ref<BallLoader>(ballLoader), delayTime, isOppoTurn, isSlowMotionForced));
}

// The point is taken by value because the task outlives the Shoot call that passed it by
// reference.
engine::Task KickerLoader::IEShoot(glm::vec3 point, engine::Ref<BallLoader> ballLoader, float delayTime,
                                   bool isOppoTurn, bool isSlowMotionForced)
{
    // A decoy leaves with the real ball: it must not restart the kick.
    if (ballLoader && !ballLoader->IsFake() && _refs.animator) {
        // The foot is set before the trigger, so the flag is already right when the animator acts
        // on "shoot".
        _refs.animator->SetBool("is_right", _isRight == 0);
        _refs.animator->SetTrigger("shoot");
    }
    // Watching starts before the wait, so the figure can clear the view during the run-up too.
    if (ballLoader && !ballLoader->IsFake() && _refs.figure) _refs.figure->Watch(ballLoader->GetGameObject(), point);
    if (delayTime > 0.0f) co_await engine::WaitForSeconds{delayTime};
    // Set only after the delay, so IsShot stays false through the run-up; a decoy's task sets it
    // as well.
    _isShot = true;
    if (BallLauncher* launcher = _ballLauncher.Get())
        launcher->Shoot(point, ballLoader.Get(), isOppoTurn, isSlowMotionForced);
    else
        Debug::LogError("[IEShoot] There is no ball launcher", this);
}

void KickerLoader::Update()
{
    if (engine::GameObject* shadow = _refs.fakeShadow.Get(); shadow && shadow->IsActiveSelf()) {
        const KickerFigure* figure = _refs.figure.Get();
        const glm::vec3 feet = figure ? figure->FeetPosition() : GetTransform().Position();
        // Only x and z follow the feet; the height stays at 0.01, so the shadow lies just above
        // the ground whatever the pose does.
        shadow->GetTransform().SetPosition({feet.x, 0.01f, feet.z});
    }
}

KickerLoader* KickerLoader::Build(engine::GameObject* parent, bool withLook)
{
    engine::GameObject* root = engine::GameObject::Create("Kicker", parent);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(KickerAnimatorController::Kicker());
    engine::GameObject* shadow = engine::GameObject::Create("FakeShadow", root);
    auto* blob = shadow->AddComponent<engine::BlobShadow>();
    blob->radius = 0.45f;
    blob->opacity = 0.45f;
    KickerFigure* figure = KickerFigure::Build(root, animator, withLook);
    auto* kicker = root->AddComponent<KickerLoader>();
    kicker->SetRefs({.animator = animator, .fakeShadow = shadow, .figure = figure});
    return kicker;
}

} // namespace App::Stadium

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
    if (_figure) {
        if (BallLauncher* launcher = _ballLauncher.Get(); launcher && launcher->_firePoint)
            _figure->_ballPoint = launcher->_firePoint->Position();
        if (_animator) _animator->SetBool("is_right", _isRight == 0);
        _figure->Dress(kitColor, flagSprite);
        _figure->Pose();
    }
}

void KickerLoader::ShowTell(float shown)
{
    _tell = shown;
    if (_figure) _figure->SetTell(shown);
}

void KickerLoader::Shoot(const glm::vec3& point, BallLoader* ballLoader, bool isOppoTurn, bool isSlowMotionForced,
                         float delayTime)
{
    StartCoroutine(IEShoot(point, engine::Ref<BallLoader>(ballLoader), delayTime, isOppoTurn, isSlowMotionForced));
}

engine::Task KickerLoader::IEShoot(glm::vec3 point, engine::Ref<BallLoader> ballLoader, float delayTime,
                                   bool isOppoTurn, bool isSlowMotionForced)
{
    // A decoy leaves with the real ball: it must not restart the kick.
    if (ballLoader && !ballLoader->IsFake() && _animator) {
        _animator->SetBool("is_right", _isRight == 0);
        _animator->SetTrigger("shoot");
    }
    if (ballLoader && !ballLoader->IsFake() && _figure) _figure->Watch(ballLoader->GetGameObject(), point);
    if (delayTime > 0.0f) co_await engine::WaitForSeconds{delayTime};
    _isShot = true;
    if (BallLauncher* launcher = _ballLauncher.Get())
        launcher->Shoot(point, ballLoader.Get(), isOppoTurn, isSlowMotionForced);
    else
        Debug::LogError("[IEShoot] There is no ball launcher", this);
}

void KickerLoader::Update()
{
    if (_flagTestShoot) {
        _flagTestShoot = false;
        if (_animator) _animator->SetTrigger("shoot");
    }
    if (_fakeShadow && _fakeShadow->IsActiveSelf()) {
        const glm::vec3 feet = _figure ? _figure->FeetPosition() : GetTransform().Position();
        _fakeShadow->GetTransform().SetPosition({feet.x, 0.01f, feet.z});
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
    kicker->_animator = animator;
    kicker->_fakeShadow = shadow;
    kicker->_figure = figure;
    return kicker;
}

} // namespace App::Stadium

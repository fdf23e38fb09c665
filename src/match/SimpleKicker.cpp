/*
 * Passes a shot on to Launcher, at once or after delayTime seconds, in a coroutine that sets
 * _isShot just before the launch, even when there is no Launcher.
 */
#include "match/SimpleKicker.h"

#include "engine/scene/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "match/BallLauncher.h"
#include "match/BallLoader.h"

namespace App::Stadium {

void SimpleKicker::Shoot(const glm::vec3& point, BallLoader* ball, bool isOppoTurn, bool isSlowMotionForced,
                         float delayTime)
{
    StartCoroutine(IEShoot(point, engine::Ref<BallLoader>(ball), isOppoTurn, isSlowMotionForced, delayTime));
}

// The point is taken by value because the wait can outlast the reference given to Shoot.
engine::Task SimpleKicker::IEShoot(glm::vec3 point, engine::Ref<BallLoader> ball, bool isOppoTurn,
                                   bool isSlowMotionForced, float delayTime)
{
    if (delayTime > 0.0f) co_await engine::WaitForSeconds{delayTime};
    _isShot = true;
    if (Launcher) Launcher->Shoot(point, ball.Get(), isOppoTurn, isSlowMotionForced);
}

} // namespace App::Stadium

/*
 * Turns a frame of key state into the pointer calls a finger would cause. Step branches on the
 * match's state: a direction becomes a swipe while keeping, and the shoot key becomes a press,
 * drags and a release while shooting. During a hold _ballPoint is the fixed start and _lastPoint
 * the latest end of the drag. The press is closed by OnPointerUp, from Step on release or from
 * Cancel.
 */
#include "match/MatchKeyInput.h"

#include "engine/render/Camera.h"
#include "match/BallLoader.h"
#include "match/ETSwipeLoader.h"
#include "match/GoalPostLoader.h"
#include "match/MatchPrefs.h"
#include "match/MatchStateLoader.h"
#include "match/ShootController.h"
#include "match/TouchInputHost.h"

#include <glm/common.hpp>

#include <algorithm>

namespace App::Stadium {

glm::vec2 MatchKeyInput::DragPoint(glm::vec2 ball, glm::vec2 marker, float hold, float limit) noexcept
{
    const float full = FULL_POWER_SHARE * limit;
    // With a limit of 1 second full is 0.6, so a hold of 0.3 gives half the way. A limit of zero
    // counts as full power and avoids the division.
    const float share = full > 0.0f ? std::clamp(hold / full, 0.0f, 1.0f) : 1.0f;
    return ball + (marker - ball) * share;
}

glm::vec3 MatchKeyInput::AimWorld() const
{
    const GoalPostLoader* goal = GoalPostLoader::Ins();
    const glm::vec3 at = goal ? goal->GetTransform().Position() : glm::vec3(0.0f);
    return at + glm::vec3(_aim, 0.0f);
}

std::optional<glm::vec2> MatchKeyInput::ScreenOf(const glm::vec3& world) const
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    // A point behind the camera has no usable place on the screen.
    if (p.z <= 0.0f) return std::nullopt;
    return glm::vec2(p);
}

bool MatchKeyInput::IsMarkerShown() const
{
    const MatchStateLoader* match = MatchStateLoader::Ins();
    return _used && match && match->CSM() == MatchStateLoader::State::Shooter && match->IsInputOpen();
}

float MatchKeyInput::Power() const
{
    if (!_charging) return 0.0f;
    // Must stay the same formula as in DragPoint, or the power shown would not match the shot.
    const float full = FULL_POWER_SHARE * MatchPrefs::Current().DraggingTimeToShoot();
    return full > 0.0f ? std::clamp(_hold / full, 0.0f, 1.0f) : 1.0f;
}

void MatchKeyInput::Cancel()
{
    // Makes the call harmless when nothing is held; Step relies on that and calls it every frame
    // outside the user's kick.
    if (!_charging) return;
    _charging = false;
    _hold = 0.0f;
    // Let go where it started: too short to shoot, and the drag is over.
    if (ShootController* shoot = ShootController::Ins()) shoot->OnPointerUp(_ballPoint);
}

void MatchKeyInput::Dive(engine::Direction direction)
{
    ETSwipeLoader* swipes = GetGameObject()->GetComponent<ETSwipeLoader>();
    if (!swipes) return;
    engine::Swipe swipe;
    switch (direction) {
    case engine::Direction::Left: swipe.direction = engine::SwipeDirection::Left; break;
    case engine::Direction::Right: swipe.direction = engine::SwipeDirection::Right; break;
    case engine::Direction::Up: swipe.direction = engine::SwipeDirection::Up; break;
    case engine::Direction::Down: swipe.direction = engine::SwipeDirection::Down; break;
    }
    swipe.length = 300.0f;
    swipes->On_SwipeEnd(swipe);
}

void MatchKeyInput::Step(const Keys& keys, float dt)
{
    const MatchStateLoader* match = MatchStateLoader::Ins();
    TouchInputHost* host = TouchInputHost::Current();
    if (!match || !host || !host->HasMatch()) return;
    // Set before the state is looked at, so keys used while keeping also reveal the marker on the
    // next shot.
    if (keys.shootDown || keys.direction || keys.pointing != glm::vec2(0.0f)) _used = true;

    // A new kick starts with the marker in the middle of the goal.
    const BallLoader* ball = match->CurBall();
    if (ball != _kickBall) {
        _kickBall = ball;
        _aim = AIM_START;
    }

    if (match->CSM() == MatchStateLoader::State::Keeper) {
        Cancel();
        if (keys.direction && match->IsInputOpen()) Dive(*keys.direction);
        return;
    }
    if (match->CSM() != MatchStateLoader::State::Shooter) {
        Cancel();
        return;
    }

    const float maxX = GoalPostLoader::POST_X - AIM_MARGIN;
    _aim += keys.pointing * AIM_SPEED * dt;
    _aim = glm::clamp(_aim, glm::vec2(-maxX, AIM_MARGIN), glm::vec2(maxX, GoalPostLoader::CROSSBAR_Y - AIM_MARGIN));

    ShootController* shoot = ShootController::Ins();
    if (!shoot || !ball) return;
    if (!_charging) {
        // Needs a fresh press: a key already held when the input opens starts nothing.
        if (!keys.shootDown || !match->IsInputOpen()) return;
        const auto at = ScreenOf(ball->GetTransform().Position());
        if (!at) return;
        _ballPoint = _lastPoint = *at;
        _hold = 0.0f;
        _charging = true;
        shoot->OnPointerDown(_ballPoint);
    } else {
        _hold += dt;
    }
    const auto marker = ScreenOf(AimWorld());
    // If the marker cannot be projected, the drag stays at its last point.
    if (marker) _lastPoint = DragPoint(_ballPoint, *marker, _hold, MatchPrefs::Current().DraggingTimeToShoot());
    if (keys.shootHeld && !keys.shootUp) {
        shoot->OnDrag(_lastPoint);
        return;
    }
    // Let go (a press and release inside one frame is too short to shoot, as a tap is).
    _charging = false;
    _hold = 0.0f;
    shoot->OnPointerUp(_lastPoint);
}

} // namespace App::Stadium

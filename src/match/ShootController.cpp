#include "match/ShootController.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "match/MatchPrefs.h"
#include "match/TouchInputHost.h"

#include <glm/geometric.hpp>

namespace App::Stadium {

void ShootController::Awake() { _minDistance = static_cast<float>(MinDistanceFor(engine::Screen::Height())); }

std::optional<engine::PhysicsHit> ShootController::Cast(glm::vec2 p) const
{
    if (CastRay) return CastRay(p);
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return std::nullopt;
    return engine::Physics::Raycast(camera->ScreenPointToRay(p), RAY_LENGTH);
}

void ShootController::OnPointerDown(glm::vec2 screenPoint)
{
    _lastPointer = screenPoint;
    _startPos = _curPos = glm::vec3(screenPoint, 0.0f);
    if (auto hit = Cast(screenPoint); hit && hit->gameObject) _down = hit->gameObject;
}

void ShootController::OnDrag(glm::vec2 screenPoint)
{
    _lastPointer = screenPoint;
    TouchInputHost* host = TouchInputHost::Current();
    if (host && host->HasMatch() && host->CurrentMatchState() == TouchInputHost::MatchState::Shooter)
        _isDragging = true;
}

void ShootController::OnPointerUp(glm::vec2 screenPoint)
{
    _lastPointer = screenPoint;
    _enterTime = 0.0f;
    // The drag ends with the finger; a stale flag would fire the time limit on the next kick.
    _isDragging = false;
    Release(screenPoint);
}

void ShootController::Update()
{
    if (_isDragging) _enterTime += engine::Time::DeltaTime();
    if (_enterTime >= MatchPrefs::Current().DraggingTimeToShoot()) {
        _enterTime = 0.0f;
        _isDragging = false;
        Release(_lastPointer);
    }
}

void ShootController::Release(glm::vec2 p)
{
    TouchInputHost* host = TouchInputHost::Current();
    if (!host || !host->HasMatch()) return;
    if (host->CurrentMatchState() != TouchInputHost::MatchState::Shooter) {
        _down = nullptr;
        return;
    }
    const glm::vec3 point(p, 0.0f);
    if (point == _curPos || !_down) return;
    _curPos = point;
    const glm::vec3 delta = point - _startPos;
    auto hit = Cast(p);
    if (!hit) return;
    if (delta.y > 0.0f && glm::length(delta) >= _minDistance && _down->CompareTag("Ball")) host->ShootByUser(hit->point);
    _down = nullptr;
}

} // namespace App::Stadium

#include "match/ShootController.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "match/MatchPrefs.h"
#include "match/ShotCurl.h"
#include "match/TouchInputHost.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace App::Stadium {

void ShootController::Awake()
{
    _minDistance = static_cast<float>(MinDistanceFor(engine::Screen::Height()));
    _path.reserve(MAX_PATH_POINTS);
}

void ShootController::AddPathPoint(glm::vec2 p)
{
    if (!_path.empty() && _path.back() == p) return;
    if (_path.size() >= MAX_PATH_POINTS) {
        // Every other point (the press and the latest stay): the widest offset survives closely enough.
        size_t kept = 0;
        for (size_t i = 0; i < _path.size(); i += 2) _path[kept++] = _path[i];
        _path.resize(kept);
    }
    _path.push_back(p);
}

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
    _path.clear();
    AddPathPoint(screenPoint);
    // A press the match does not take yet (as when the fade's blocker catches it).
    TouchInputHost* host = TouchInputHost::Current();
    if (host && !host->IsInputOpen()) {
        _down = nullptr;
        return;
    }
    if (auto hit = Cast(screenPoint); hit && hit->gameObject) _down = hit->gameObject;
}

void ShootController::OnDrag(glm::vec2 screenPoint)
{
    _lastPointer = screenPoint;
    AddPathPoint(screenPoint);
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
        Release(CarriedToGoal(_lastPointer));
    }
}

float ShootController::TimeLeftShare() const noexcept
{
    const float limit = MatchPrefs::Current().DraggingTimeToShoot();
    if (!_isDragging || !(limit > 0.0f)) return 1.0f;
    return glm::clamp(1.0f - _enterTime / limit, 0.0f, 1.0f);
}

glm::vec2 ShootController::CarriedToGoal(glm::vec2 p) const
{
    const glm::vec2 start(_startPos);
    const glm::vec2 along = p - start;
    if (along.y <= 0.0f || glm::length(along) < 1.0f) return p;
    const auto reached = [this](glm::vec2 at) {
        const auto hit = Cast(at);
        return !hit || hit->point.y >= AIM_HEIGHT || std::abs(hit->point.x) >= AIM_SIDE;
    };
    if (reached(p)) return p;
    // Out along the line in steps of a hundredth of the screen, then halve the last step.
    const glm::vec2 dir = glm::normalize(along);
    const float step = std::max(1.0f, float(engine::Screen::Height()) / 100.0f);
    glm::vec2 inside = p;
    const glm::vec2 screen(engine::Screen::Size());
    for (int i = 0; i < 200; ++i) {
        const glm::vec2 next = inside + dir * step;
        if (next.x < 0.0f || next.y < 0.0f || next.x > screen.x || next.y > screen.y) return inside;
        if (reached(next)) {
            glm::vec2 outside = next;
            for (int k = 0; k < 10; ++k) {
                const glm::vec2 mid = (inside + outside) * 0.5f;
                (reached(mid) ? outside : inside) = mid;
            }
            // The first point that reaches, unless the cast finds nothing there.
            return Cast(outside) ? outside : inside;
        }
        inside = next;
    }
    return inside;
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
    if (delta.y > 0.0f && glm::length(delta) >= _minDistance && _down->CompareTag("Ball")) {
        // The bend is read against the line from the press to where the shot goes.
        AddPathPoint(p);
        host->ShootByUser(hit->point, ShotCurl::CurlFromBend(ShotCurl::Bend(_path)));
    }
    _down = nullptr;
}

} // namespace App::Stadium

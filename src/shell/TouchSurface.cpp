/*
 * Passes the pointer presses that land on one screen to a swipe recogniser and, if the screen has
 * one, to a shot controller. OnEnable registers an observer with the current UI event system and
 * OnDisable removes it; in between, events arrive in OnPointer. Down decides whether the press
 * belongs to this screen, and the Move and Up that follow obey that decision through _tracking.
 * Positions go from canvas units to window pixels for both receivers, then are flipped to y up for
 * the shot controller alone.
 */
#include "shell/TouchSurface.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "match/ETSwipeLoader.h"
#include "match/MatchKeyInput.h"
#include "match/ShootController.h"

namespace App {

TouchSurface* TouchSurface::AddTo(engine::GameObject* screen, bool shoots)
{
    if (!screen)
        return nullptr;
    engine::GameObject* area = engine::GameObject::CreateUI("TouchArea", screen);
    area->GetRectTransform()->StretchToParent();
    area->SetSiblingIndex(0);
    area->AddComponent<engine::Image>()->color = engine::Color::Clear();

    if (shoots) {
        screen->AddComponent<Stadium::ShootController>();
        screen->AddComponent<Stadium::MatchKeyInput>();
    }
    auto* surface = screen->AddComponent<TouchSurface>();
    // The surface has to exist by now, because the recogniser handed over is a member inside it.
    screen->AddComponent<Stadium::ETSwipeLoader>()->SetRecognizer(&surface->Recognizer());
    return surface;
}

glm::vec2 TouchSurface::ToWindowPixels(glm::vec2 canvasPoint)
{
    const glm::vec2 canvas = engine::Canvas::Size();
    const glm::vec2 window = glm::vec2(engine::Screen::Size());
    // Before the canvas or window has a size the ratio would be a division by zero or collapse
    // every point to zero.
    if (canvas.x <= 0.f || canvas.y <= 0.f || window.x <= 0.f || window.y <= 0.f)
        return canvasPoint;
    // Scales each axis on its own: canvas 1000x500 in a 2000x1000 window turns (100, 50) into
    // (200, 100).
    return canvasPoint * (window / canvas);
}

glm::vec2 TouchSurface::ToCameraPoint(glm::vec2 windowPixels)
{
    return {windowPixels.x, static_cast<float>(engine::Screen::Height()) - windowPixels.y};
}

void TouchSurface::OnEnable()
{
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui)
        return;
    _events = &ui->Events();
    _observer = _events->AddPointerObserver(
        [this](engine::EventSystem::PointerPhase phase, const engine::PointerEventData& data) { OnPointer(phase, data); });
}

void TouchSurface::OnDisable()
{
    // The UI module may already be gone at the end of the run.
    engine::UiSystem* ui = engine::UiSystem::Current();
    // The observer id means something only to the event system that issued it, hence the address
    // comparison.
    if (_events && ui && &ui->Events() == _events)
        _events->RemovePointerObserver(_observer);
    _events = nullptr;
    _tracking = false;
}

bool TouchSurface::IsOnThisScreen(const engine::GameObject* hit) const
{
    // Starts at the hit object itself and climbs to the root; a null hit skips the loop and
    // belongs to no screen.
    for (const engine::GameObject* go = hit; go; go = go->Parent())
        if (go == GetGameObject())
            return true;
    return false;
}

void TouchSurface::OnPointer(engine::EventSystem::PointerPhase phase, const engine::PointerEventData& data)
{
    using Phase = engine::EventSystem::PointerPhase;
    if (phase == Phase::Down) {
        _tracking = IsOnThisScreen(data.hit);
        if (!_tracking)
            return;
    } else if (!_tracking) {
        return;
    }
    const glm::vec2 at = ToWindowPixels(data.position);
    auto* shoot = GetGameObject()->GetComponent<Stadium::ShootController>();
    switch (phase) {
    case Phase::Down:
        _recognizer.PointerDown(at);
        if (shoot)
            shoot->OnPointerDown(ToCameraPoint(at));
        break;
    case Phase::Move:
        _recognizer.PointerMove(at);
        if (shoot)
            shoot->OnDrag(ToCameraPoint(at));
        break;
    case Phase::Up:
        _tracking = false;
        if (shoot)
            shoot->OnPointerUp(ToCameraPoint(at));
        _recognizer.PointerUp(at);
        break;
    }
}

} // namespace App

/*
 * Five pools of dot images are created once, switched off, and then moved, resized and toggled
 * every frame in LateUpdate, so nothing is allocated while a match runs. LateUpdate places the aim
 * marker first, then the goal outline, then the rings round the ball, whose visibility depends on
 * the flash state worked out just before. World points go through ToCanvas, and a failed
 * projection hides the dots concerned. Each pool has a hidden flag that must be cleared after its
 * dots are placed, or the next Hide returns early and leaves them on screen.
 */
#include "match/InputCue.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "match/BallLoader.h"
#include "match/GoalPostLoader.h"
#include "match/MatchKeyInput.h"
#include "match/MatchStateLoader.h"
#include "match/ShootController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace App::Stadium {

namespace {

constexpr engine::Color GLOW{1.0f, 0.84f, 0.25f, 1.0f};
constexpr engine::Color TIMER{1.0f, 1.0f, 1.0f, 1.0f};

// Both anchors sit in the parent's bottom-left corner, so a dot's anchoredPosition can take the
// canvas coordinates from ToCanvas as they are. Dots start disabled to agree with the hidden
// flags, which start true, and they ignore raycasts so that a touch on the ball or goal isn't
// caught by the cue.
void MakeDots(engine::GameObject* parent, const char* name, int count, engine::Color color,
              std::vector<engine::Image*>& out)
{
    engine::GameObject* holder = engine::GameObject::CreateUI(name, parent);
    holder->GetRectTransform()->StretchToParent();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* dot = engine::GameObject::CreateUI(("Dot" + std::to_string(i)).c_str(), holder);
        engine::RectTransform* rt = dot->GetRectTransform();
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->pivot = {0.5f, 0.5f};
        auto* image = dot->AddComponent<engine::Image>();
        image->color = color;
        image->raycastTarget = false;
        image->SetEnabled(false);
        out.push_back(image);
    }
}

} // namespace

InputCue* InputCue::Build(engine::GameObject* parent)
{
    engine::GameObject* root = engine::GameObject::CreateUI("InputCue", parent);
    root->GetRectTransform()->StretchToParent();
    auto* cue = root->AddComponent<InputCue>();
    MakeDots(root, "BallGlow", RING_DOTS, GLOW, cue->_glow);
    MakeDots(root, "DragTimer", RING_DOTS, TIMER, cue->_timer);
    MakeDots(root, "GoalFlash", GOAL_DOTS, GLOW, cue->_goal);
    MakeDots(root, "AimMarker", AIM_DOTS, TIMER, cue->_aim);
    MakeDots(root, "AimPower", AIM_DOTS, GLOW, cue->_aimPower);
    return cue;
}

// Leaves `out` untouched on failure, so callers must test the result before using it. Screen
// pixels are scaled to canvas units per axis: on a screen 1280 wide with a canvas 1920 wide, x 640
// becomes 960. The size check prevents a division by zero.
bool InputCue::ToCanvas(const glm::vec3& world, glm::vec2& out) const
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    if (p.z <= 0.0f) return false;
    const glm::vec2 screen(engine::Screen::Size());
    const glm::vec2 canvas = engine::Canvas::Size();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return false;
    out = glm::vec2(p) * (canvas / screen);
    return true;
}

void InputCue::Hide(std::vector<engine::Image*>& dots, bool& hidden)
{
    if (hidden) return;
    hidden = true;
    for (engine::Image* dot : dots) dot->SetEnabled(false);
}

// Angles are spaced by the size of the pool, not by `shown`, so the remaining dots keep their
// places as a ring empties. With 36 dots the step is 10 degrees: dot 0 is at the top and dot 9 at
// the right. A `shown` of 0 turns the whole ring off.
void InputCue::PlaceRing(std::vector<engine::Image*>& dots, glm::vec2 centre, float radius, float dotSize, int shown,
                         float alpha)
{
    const int count = int(dots.size());
    for (int i = 0; i < count; ++i) {
        engine::Image* dot = dots[size_t(i)];
        if (i >= shown) {
            dot->SetEnabled(false);
            continue;
        }
        // From the top, clockwise, so the ring empties back towards twelve o'clock.
        const float angle = glm::half_pi<float>() - glm::two_pi<float>() * float(i) / float(count);
        engine::RectTransform* rt = dot->GetGameObject()->GetRectTransform();
        rt->anchoredPosition = centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
        rt->sizeDelta = {dotSize, dotSize};
        dot->cornerRadius = dotSize * 0.5f;
        dot->color.a = alpha;
        dot->SetEnabled(true);
    }
}

void InputCue::PlaceGoal(float alpha)
{
    // No camera (a headless match): no dot can be placed.
    if (!engine::Camera::Main()) {
        for (engine::Image* dot : _goal) dot->SetEnabled(false);
        return;
    }
    const GoalPostLoader* goal = GoalPostLoader::Ins();
    const glm::vec3 at = goal ? goal->GetTransform().Position() : glm::vec3(0.0f);
    const float w = GoalPostLoader::POST_X;
    const float h = GoalPostLoader::CROSSBAR_Y;
    // Up the left post, along the bar, down the right post.
    const float length = 2.0f * h + 2.0f * w;
    const int count = int(_goal.size());
    const float dotSize = 18.0f;
    for (int i = 0; i < count; ++i) {
        // The half step centres each dot in its share of the outline, which keeps dots off the
        // very feet of the posts. The second test below also subtracts h from s, and the last
        // branch relies on that. With w 3 and h 2 the length is 10; s = 9 becomes 7, which is 1
        // past the bar's 6, so the dot sits on the right post at height 1.
        float s = length * (float(i) + 0.5f) / float(count);
        glm::vec3 world;
        if (s < h) {
            world = {-w, s, 0.0f};
        } else if ((s -= h) < 2.0f * w) {
            world = {-w + s, h, 0.0f};
        } else {
            world = {w, h - (s - 2.0f * w), 0.0f};
        }
        glm::vec2 p;
        engine::Image* dot = _goal[size_t(i)];
        if (!ToCanvas(at + world, p)) {
            dot->SetEnabled(false);
            continue;
        }
        engine::RectTransform* rt = dot->GetGameObject()->GetRectTransform();
        rt->anchoredPosition = p;
        rt->sizeDelta = {dotSize, dotSize};
        dot->cornerRadius = dotSize * 0.5f;
        dot->color.a = alpha;
        dot->SetEnabled(true);
    }
}

void InputCue::PlaceAim()
{
    const MatchKeyInput* keys = MatchKeyInput::Ins();
    glm::vec2 at;
    // The order matters: `at` is written by ToCanvas alone, and `keys` is known to be non-null
    // further down because _aimShown is true.
    _aimShown = keys && keys->IsMarkerShown() && ToCanvas(keys->AimWorld(), at);
    if (!_aimShown) {
        Hide(_aim, _aimHidden);
        Hide(_aimPower, _aimPowerHidden);
        return;
    }
    PlaceRing(_aim, at, AIM_RADIUS, 13.0f, AIM_DOTS, 1.0f);
    _aimHidden = false;
    // At least one dot lights as soon as charging starts, even at power 0; power 0.5 lights 12 of
    // 24. When not charging, 0 clears the inner ring while the outer one stays.
    const int charged = keys->IsCharging() ? std::max(1, int(std::round(keys->Power() * float(AIM_DOTS)))) : 0;
    PlaceRing(_aimPower, at, AIM_RADIUS * 0.6f, 11.0f, charged, 1.0f);
    _aimPowerHidden = false;
}

void InputCue::LateUpdate()
{
    PlaceAim();
    const MatchStateLoader* match = MatchStateLoader::Ins();
    const bool open = match && match->IsInputOpen();
    const bool shooting = open && match->CSM() == MatchStateLoader::State::Shooter;
    const bool keeping = open && match->CSM() == MatchStateLoader::State::Keeper;
    // The cue is about the player's clock, so it beats on through slow motion.
    const float dt = engine::Time::UnscaledDeltaTime();

    // The flash starts on the frame the keeping turn opens, not on each frame it stays open.
    // Closing the turn drops what is left, so a reopened turn starts a full flash.
    if (keeping && !_wasKeeperOpen) _flashLeft = FLASH_SECONDS;
    _wasKeeperOpen = keeping;
    if (!keeping) _flashLeft = 0.0f;
    _goalCue = keeping && _flashLeft > 0.0f;
    if (_goalCue) {
        // Three quick flashes that fade out.
        const float t = 1.0f - _flashLeft / FLASH_SECONDS;
        // The cosine peaks at t = 0, 1/3 and 2/3 and would peak again at 1, where the fade has
        // reached 0. Opacity is 1 at the start and about 0.29 in the first dip, at t = 1/6.
        const float flash = 0.5f + 0.5f * std::cos(t * 3.0f * glm::two_pi<float>());
        PlaceGoal((1.0f - t) * (0.35f + 0.65f * flash));
        _goalHidden = false;
    } else {
        Hide(_goal, _goalHidden);
    }
    _flashLeft = std::max(0.0f, _flashLeft - dt);

    glm::vec2 centre(0.0f);
    float radius = 0.0f;
    const BallLoader* ball = match ? match->CurBall() : nullptr;
    // On the keeping turn the flash rings the ball too: from behind the goal only its bar is in view.
    const bool ringed = shooting || _goalCue;
    if (ringed && ball && ToCanvas(ball->GetTransform().Position(), centre)) {
        // The ball's size on the canvas: its centre against a point one radius up.
        glm::vec2 top;
        if (ToCanvas(ball->GetTransform().Position() + glm::vec3(0.0f, BallLoader::RADIUS, 0.0f), top))
            radius = std::max(8.0f, glm::length(top - centre));
    }
    _ballCue = shooting && radius > 0.0f;
    // A radius of 0 also covers a missing ball or a failed projection. Resetting the beat makes
    // the next ring start from its smallest and dimmest point.
    if (!ringed || radius <= 0.0f) {
        _beat = 0.0f;
        _ringFill = 0.0f;
        Hide(_glow, _glowHidden);
        Hide(_timer, _timerHidden);
        return;
    }
    const float swell = 0.5f - 0.5f * std::cos(glm::two_pi<float>() * _beat / BEAT_SECONDS);
    _beat = std::fmod(_beat + dt, BEAT_SECONDS);
    // While keeping, the ring stays at full opacity for the first half of the flash, then fades
    // evenly: with 0.25 s left it is at 0.5.
    const float alpha = shooting ? 0.55f + 0.45f * swell : std::min(1.0f, 2.0f * _flashLeft / FLASH_SECONDS);
    PlaceRing(_glow, centre, radius * (GLOW_RADII + 0.25f * swell), std::max(10.0f, radius * 0.32f), RING_DOTS, alpha);
    _glowHidden = false;
    if (!shooting) {
        _ringFill = 0.0f;
        Hide(_timer, _timerHidden);
        return;
    }

    const ShootController* shoot = ShootController::Ins();
    if (shoot && shoot->IsDragging() && shoot->HasDown()) {
        const float share = shoot->TimeLeftShare();
        // Rounding up keeps a dot lit until the time is practically gone. The small offset stops
        // float error from adding one: a share of 0.5 gives 18 dots even if the product lands a
        // hair above 18.
        const int shown = int(std::ceil(share * float(RING_DOTS) - 1e-4f));
        _ringFill = float(shown) / float(RING_DOTS);
        PlaceRing(_timer, centre, radius * TIMER_RADII, std::max(7.0f, radius * 0.4f), shown, 0.95f);
        _timerHidden = false;
    } else {
        _ringFill = 0.0f;
        Hide(_timer, _timerHidden);
    }
}

} // namespace App::Stadium

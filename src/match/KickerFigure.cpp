#include "match/KickerFigure.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace App::Stadium {

namespace {

const glm::vec3 kKickerUp(0.0f, 1.0f, 0.0f);
const glm::vec3 kKickerGoal(0.0f, 0.0f, 1.0f);
const glm::vec3 kKickerSide(1.0f, 0.0f, 0.0f); // +x: the side a positive tell shows

// `v` turned about the up axis by `radians` (positive turns +z towards +x).
glm::vec3 KickerTurn(const glm::vec3& v, float radians)
{
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

glm::vec3 KickerFlat(const glm::vec3& v)
{
    const glm::vec3 f(v.x, 0.0f, v.z);
    return glm::length(f) > 1e-4f ? glm::normalize(f) : kKickerGoal;
}

float KickerSmooth(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Knees and elbows for the pose's current hands and feet.
void KickerJoints(HumanPose& p)
{
    const glm::vec3 left = glm::cross(p.forward, kKickerUp);
    p.kneeL = HumanPose::Bend(p.hipL, p.footL, 0.46f, p.forward + left * 0.1f);
    p.kneeR = HumanPose::Bend(p.hipR, p.footR, 0.46f, p.forward - left * 0.1f);
    p.elbowL = HumanPose::Bend(p.shoulderL, p.handL, 0.29f, -p.forward + left * 0.5f - kKickerUp * 0.3f);
    p.elbowR = HumanPose::Bend(p.shoulderR, p.handR, 0.29f, -p.forward - left * 0.5f - kKickerUp * 0.3f);
}

// Shifts the whole upper body (and the hips) by `d`.
void KickerLift(HumanPose& p, const glm::vec3& d)
{
    for (glm::vec3* j : {&p.pelvis, &p.neck, &p.head, &p.shoulderL, &p.shoulderR, &p.handL, &p.handR, &p.hipL, &p.hipR})
        *j += d;
}

// Tilts the body over sideways by `d` at head height, less further down.
void KickerTilt(HumanPose& p, const glm::vec3& d)
{
    const float feet = std::min(p.footL.y, p.footR.y);
    for (glm::vec3* j : {&p.pelvis, &p.neck, &p.head, &p.shoulderL, &p.shoulderR, &p.handL, &p.handR, &p.hipL, &p.hipR})
        *j += d * std::clamp((j->y - feet) / 1.7f, 0.0f, 1.2f);
}

} // namespace

void KickerFigure::Dress(const engine::Color& kitColor, const std::string& flagPath)
{
    _look.SetShirtColor(kitColor);
    const std::shared_ptr<const engine::Texture> flag = flagPath.empty() ? nullptr : engine::TextureLibrary::Load(flagPath);
    _look.SetFlag(flag, true, false);
}

void KickerFigure::Pose()
{
    const engine::Transform& self = GetTransform();
    const glm::vec3 spot = self.Position();
    const engine::Animator* animator = _refs.animator.Get();
    const bool isRight = animator && animator->GetBool(_isRightParam);
    // The right spot kicks with the left foot (on the chest's left, -x when facing the goal).
    const float kickSign = isRight ? -1.0f : 1.0f;
    const glm::vec3 ball(_ballPoint.x, 0.0f, _ballPoint.z);
    // The tell: the kick faces the shown side, the plant foot set beside the ball on that line.
    const float tellTurn = glm::radians(TELL_TURN_DEGREES) * _tell;
    const glm::vec3 aim = KickerTurn(kKickerGoal, tellTurn);
    const glm::vec3 plant = ball + KickerTurn(glm::vec3(-0.24f * kickSign, 0.0f, -0.28f), tellTurn);

    const engine::AnimatorStateInfo state = animator ? animator->GetCurrentStateInfo(0) : engine::AnimatorStateInfo{};
    const float n = state.normalizedTime;
    // Accelerating towards the ball in the run-up; with a tell the run swings
    // out to the far side and comes in at an angle towards the shown one.
    const auto runUpAt = [&](float t) {
        const float k = std::min(t * t * (2.0f - t) * 0.92f + 0.08f * KickerSmooth((t - 0.6f) / 0.4f), 1.0f);
        return glm::mix(spot, plant, k) - kKickerSide * (TELL_SWING * _tell * std::sin(glm::pi<float>() * k));
    };
    const auto runUpFeet = [&] { return runUpAt(n); };
    if (!_look.IsBuilt()) {
        // Nothing to draw (a headless game): only the feet are read.
        if (state.IsName("run up"))
            _feet = runUpFeet();
        else
            _feet = state.IsName("kick") || state.IsName("after") ? plant : spot;
        return;
    }
    const glm::vec3 spotForward = KickerFlat(self.Forward());
    HumanPose p;
    if (state.IsName("run up")) {
        // Turning to face the goal at the end of the run.
        const glm::vec3 feet = runUpFeet();
        const glm::vec3 runDir = KickerFlat(runUpAt(std::min(n + 0.05f, 1.0f)) - runUpAt(std::max(n - 0.05f, 0.0f)));
        const glm::vec3 facing = KickerFlat(glm::mix(runDir, aim, KickerSmooth((n - 0.5f) / 0.5f)));
        p = HumanPose::Standing(feet, facing);
        const glm::vec3 left = glm::cross(facing, kKickerUp);
        const float phase = n * 4.0f * glm::two_pi<float>();
        const float stride = 0.32f * KickerSmooth(n / 0.15f);
        const float s = std::sin(phase);
        KickerLift(p, kKickerUp * (-0.06f + 0.03f * std::abs(std::cos(phase))) + facing * 0.08f);
        p.neck += facing * 0.08f;
        p.head += facing * 0.1f;
        p.footL = feet + left * 0.1f + facing * (stride * s) + kKickerUp * (0.06f + 0.14f * std::max(0.0f, -std::cos(phase)) * (s < 0 ? 1.0f : 0.4f));
        p.footR = feet - left * 0.1f - facing * (stride * s) + kKickerUp * (0.06f + 0.14f * std::max(0.0f, std::cos(phase)) * (s > 0 ? 1.0f : 0.4f));
        p.handL = p.shoulderL - kKickerUp * 0.38f - facing * (0.22f * s) + left * 0.06f;
        p.handR = p.shoulderR - kKickerUp * 0.38f + facing * (0.22f * s) - left * 0.06f;
        // Leaning over to the shown side in the last steps.
        KickerTilt(p, kKickerSide * (TELL_LEAN * _tell * KickerSmooth((n - 0.55f) / 0.45f)));
        // The last stride draws the kicking leg back.
        const float draw = KickerSmooth((n - 0.75f) / 0.25f);
        glm::vec3& kickFoot = kickSign > 0 ? p.footR : p.footL;
        kickFoot = glm::mix(kickFoot, feet - left * (0.14f * kickSign) - facing * 0.45f + kKickerUp * 0.4f, draw);
        _feet = feet;
    } else if (state.IsName("kick") || state.IsName("after")) {
        const bool kicking = state.IsName("kick");
        const float t = kicking ? n : 1.0f;
        p = HumanPose::Standing(plant, aim);
        const glm::vec3 left = glm::cross(aim, kKickerUp);
        const glm::vec3 back = plant - left * (0.14f * kickSign) - aim * 0.45f + kKickerUp * 0.4f;
        const glm::vec3 strike(_ballPoint.x - 0.05f * kickSign, 0.1f, _ballPoint.z - 0.1f);
        const glm::vec3 high = plant - left * (0.16f * kickSign) + aim * 0.75f + kKickerUp * 0.7f;
        const glm::vec3 rest = plant - left * (0.2f * kickSign) + aim * 0.2f + kKickerUp * 0.06f;
        glm::vec3 foot;
        if (t < 0.15f) foot = glm::mix(back, strike, KickerSmooth(t / 0.15f));
        else if (t < 0.45f) foot = glm::mix(strike, high, KickerSmooth((t - 0.15f) / 0.3f));
        else foot = glm::mix(high, rest, KickerSmooth((t - 0.45f) / 0.55f));
        (kickSign > 0 ? p.footR : p.footL) = foot;
        // Arms out for balance, the body leaning back over the planted foot.
        const float swing = kicking ? std::sin(std::min(t / 0.6f, 1.0f) * glm::pi<float>()) : 0.0f;
        KickerLift(p, -aim * (0.08f * swing) - kKickerUp * (0.04f * swing));
        KickerTilt(p, kKickerSide * (TELL_LEAN * _tell));
        p.handL = p.shoulderL - kKickerUp * (0.4f - 0.25f * swing) + left * (0.1f + 0.25f * swing);
        p.handR = p.shoulderR - kKickerUp * (0.4f - 0.25f * swing) - left * (0.1f + 0.25f * swing);
        _feet = plant;
    } else {
        // Waiting on the spot, breathing.
        p = HumanPose::Standing(spot, spotForward);
        const float b = 0.01f * std::sin(float(engine::Time::TimeSinceStart()) * 2.2f);
        KickerLift(p, kKickerUp * b);
        _feet = spot;
    }
    KickerJoints(p);
    _look.Apply(p);
}

void KickerFigure::Watch(engine::GameObject* ball, const glm::vec3& target)
{
    _watching = true;
    _ball = ball;
    _target = target;
}

void KickerFigure::LateUpdate()
{
    Pose();
    Fade(engine::Time::UnscaledDeltaTime());
}

void KickerFigure::Fade(float realSeconds)
{
    if (!_look.IsBuilt() || !_watching) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const glm::vec3 eye = camera->GetTransform().Position();
    engine::GameObject* ball = _ball.Get();
    const bool inTheWay = (ball && _look.Blocks(eye, ball->GetTransform().Position())) || _look.Blocks(eye, _target);
    _clearFor = inTheWay ? 0.0f : _clearFor + realSeconds;
    const float opacity = _look.Opacity();
    if (_clearFor < CLEAR_HOLD_TIME)
        _look.SetOpacity(std::max(FADED_OPACITY, opacity - realSeconds * (1.0f - FADED_OPACITY) / FADE_OUT_TIME));
    else if (opacity < 1.0f)
        _look.SetOpacity(std::min(1.0f, opacity + realSeconds * (1.0f - FADED_OPACITY) / FADE_IN_TIME));
}

KickerFigure* KickerFigure::Build(engine::GameObject* kicker, engine::Animator* animator, bool withLook)
{
    auto* figure = kicker->AddComponent<KickerFigure>();
    figure->SetRefs({.animator = animator});
    HumanKit kit;
    kit.socks = engine::Color{0.95f, 0.95f, 0.95f, 1.0f};
    if (withLook) figure->_look.Build(kicker, kit);
    figure->Pose();
    return figure;
}

} // namespace App::Stadium

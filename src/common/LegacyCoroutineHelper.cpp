/*
 * Offers scale, move and fade tweens, and a wait on the unscaled clock, as tasks that a caller can
 * await. Each tween task checks its arguments, starts a tween on TweenManager and waits on the
 * handle through IEWaitForTween, so it finishes when the tween does. A null argument is logged and
 * ends the task without a tween.
 */
#include "common/LegacyCoroutineHelper.h"

#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace App::Legacy {
namespace {

constexpr float DEFAULT_TWEEN_SECONDS = 1.f;

// Waits until the tween is over; a tween whose object went ends with it.
engine::Task IEWaitForTween(engine::TweenHandle handle)
{
    co_await engine::WaitWhile{[handle] { return engine::TweenManager::IsTweening(handle); }};
}

} // namespace

void LegacyCoroutineHelper::Awake()
{
    engine::DontDestroyOnLoad(GetGameObject());
}

engine::Task LegacyCoroutineHelper::IEWaitForRealSeconds(float aTime)
{
    float remaining = aTime;
    while (remaining > 0.f) {
        // The step is taken off before the frame is given up, so a time of zero or less ends at
        // once. With 1 s to wait, a 5 s hitch takes off only 0.2 and leaves 0.8.
        remaining -= std::clamp(engine::Time::UnscaledDeltaTime(), 0.f, MAX_REAL_STEP);
        co_await engine::NextFrame{};
    }
}

engine::Task LegacyCoroutineHelper::IEScaleObj(engine::GameObject* objParam, glm::vec2 scale, float time,
                                               engine::Ease easeType)
{
    if (!objParam) {
        Debug::LogError("[IEScaleObj] objParam is null", LogContext::Of<LegacyCoroutineHelper>());
        co_return;
    }
    const float duration = time == 0.f ? DEFAULT_TWEEN_SECONDS : time;
    const engine::Ease ease = easeType == engine::Ease::Unset ? engine::Ease::Linear : easeType;
    const engine::TweenHandle tween = engine::TweenManager::Scale(
        objParam->GetTransform(), {scale.x, scale.y, 1.f}, duration, engine::TweenOptions().SetEase(ease).SetRealTime());
    co_await IEWaitForTween(tween);
}

engine::Task LegacyCoroutineHelper::IEMoveObj(engine::GameObject* objectParam, glm::vec2 newPos, float time,
                                              engine::Ease easyType)
{
    // A null object and one without a rectangle both give a null rect, so one check covers them.
    engine::RectTransform* rect = objectParam ? objectParam->GetRectTransform() : nullptr;
    if (!rect) {
        Debug::LogError("[IEMoveObj] objectParam has no rectangle", LogContext::Of<LegacyCoroutineHelper>());
        co_return;
    }
    const float duration = time == 0.f ? DEFAULT_TWEEN_SECONDS : time;
    const engine::Ease ease = easyType == engine::Ease::Unset ? engine::Ease::Linear : easyType;
    const engine::TweenHandle tween = engine::TweenManager::AnchoredPosition(
        *rect, newPos, duration, engine::TweenOptions().SetEase(ease).SetRealTime());
    co_await IEWaitForTween(tween);
}

engine::Task LegacyCoroutineHelper::IEFadeObj(engine::GameObject* objParam, engine::CanvasGroup* cg, float value,
                                              float time)
{
    const LogContext ctx = LogContext::Of<LegacyCoroutineHelper>();
    // Both arguments are tested before leaving, so a call with two nulls logs both.
    if (!cg)
        Debug::LogError("[IEFadeObj] cg is null", ctx);
    if (!objParam)
        Debug::LogError("[IEFadeObj] objParam is null", ctx);
    if (!cg || !objParam)
        co_return;
    // Unlike in the scale and move tasks, time is passed on unchanged: 0 is not turned into 1 s.
    // objParam is only checked; the tween acts on cg.
    co_await IEWaitForTween(engine::TweenManager::Alpha(*cg, value, time));
}

} // namespace App::Legacy

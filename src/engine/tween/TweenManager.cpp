// Tweens live in one list, stepped in creation order. Entries are kept by
// pointer and only erased after the update, so callbacks may add and kill
// tweens (their own too) safely.
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

namespace engine {
namespace {

// One tween in the list. After Add, target is only compared by address and never dereferenced;
// life tells whether the object still exists.
struct Tween {
    uint64_t id = 0;
    const Object* target = nullptr;
    std::weak_ptr<const char> life;
    std::function<void()> start;
    std::function<void(float)> apply;
    std::function<void()> onComplete;
    float duration = 0.f;
    float delayLeft = 0.f;
    float elapsed = 0.f;
    Ease ease = Ease::Unset;
    // Includes the play in progress, so 1 means the current play is the last.
    int loopsLeft = 1; // < 0: forever
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    bool started = false;
    bool forward = true;
    // A dead entry may stay listed until the outermost walk ends, because its callbacks may still
    // be running.
    bool dead = false;

    // Without a target this is always false, so such a tween runs until it ends or is killed.
    [[nodiscard]] bool TargetGone() const { return target && life.expired(); }
};

struct TweenState {
    std::vector<std::unique_ptr<Tween>> tweens;
    uint64_t nextId = 1;
    // Depth of the walks (Update or Kill by target) in progress. Entries are erased only at 0,
    // which keeps the indices and references of those walks valid.
    int updating = 0;
};

TweenState& Tweens()
{
    static TweenState state;
    return state;
}

Tween* Find(TweenHandle handle)
{
    if (!handle)
        return nullptr;
    for (const auto& t : Tweens().tweens)
        if (t->id == handle.Id() && !t->dead)
            return t.get();
    return nullptr;
}

// User callbacks never escape into the loop.
template <class F>
void Guarded(const char* what, F&& f)
{
    // Whatever f throws is logged and dropped, and the tween carries on as if the callback had
    // returned.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Write(LogPriority::Error, std::string("[TweenManager] [") + what + "] a callback threw: " + e.what());
    } catch (...) {
        Log::Write(LogPriority::Error, std::string("[TweenManager] [") + what + "] a callback threw");
    }
}

void Apply(Tween& t, float fraction)
{
    Guarded("Update", [&] { t.apply(fraction); });
}

void Finish(Tween& t, bool callComplete)
{
    // Marked before the callback, so onComplete already sees this tween as ended and a Kill from
    // inside it does nothing.
    t.dead = true;
    if (callComplete && t.onComplete)
        Guarded("OnComplete", [&] { t.onComplete(); });
}

void Begin(Tween& t)
{
    // Set before the callback, so start runs at most once even if it throws. For tweens made by
    // FromCurrent, start is what reads the value to begin from.
    t.started = true;
    if (t.start)
        Guarded("Start", [&] { t.start(); });
}

// Spends dt on the delay first, then on the loops; a long frame can cross several loop ends in one
// call.
void Step(Tween& t, float dt)
{
    if (t.delayLeft > 0.f) {
        t.delayLeft -= dt;
        if (t.delayLeft > 0.f)
            return;
        // Time left over from the delay goes to the tween: 0.1 s of delay and a 0.25 s step leave
        // dt = 0.15 s.
        dt = -t.delayLeft;
        t.delayLeft = 0.f;
    }
    if (!t.started) {
        Begin(t);
        // The start callback may have killed the tween or deleted its target, and apply may write
        // into that target.
        if (t.dead || t.TargetGone())
            return;
    }
    t.elapsed += dt;
    for (;;) {
        if (t.duration > 0.f && t.elapsed < t.duration) {
            const float p = t.elapsed / t.duration;
            // On the way back the progress is mirrored before easing, so a yoyo retraces the same
            // curve: a quarter into the return, p = 0.25 evaluates 0.75.
            Apply(t, EvaluateEase(t.ease, t.forward ? p : 1.f - p, TweenManager::DefaultEase));
            return;
        }
        const bool more = t.loopsLeft < 0 || t.loopsLeft > 1;
        if (!more) {
            // The last play lands exactly on an end value: 1 going forward, 0 on a yoyo's way
            // back.
            Apply(t, t.forward ? 1.f : 0.f);
            // If apply killed the tween, it must not finish twice; if apply deleted the target,
            // the tween ends without onComplete.
            if (!t.dead)
                Finish(t, !t.TargetGone());
            return;
        }
        if (t.loopsLeft > 0)
            --t.loopsLeft;
        if (t.duration <= 0.f) {
            // An empty loop plays once per frame, never spinning here.
            Apply(t, t.forward ? 1.f : 0.f);
            if (t.loopType == LoopType::Yoyo)
                t.forward = !t.forward;
            t.elapsed = 0.f;
            return;
        }
        // Carrying the remainder keeps loops in time: with a 1 s duration and 3 loops, 2.3 s
        // elapsed crosses two loop ends and applies progress 0.3.
        t.elapsed -= t.duration;
        if (t.loopType == LoopType::Yoyo)
            t.forward = !t.forward;
    }
}

void EraseDead()
{
    std::erase_if(Tweens().tweens, [](const std::unique_ptr<Tween>& t) { return t->dead; });
}

// Without complete, or once the target is gone, the tween ends and none of its callbacks run.
void KillNow(Tween& t, bool complete)
{
    if (t.dead)
        return;
    if (complete && !t.TargetGone()) {
        // A tween killed during its delay has not read its starting value yet, and a yoyo may end
        // on that value.
        if (!t.started)
            Begin(t);
        // The value the last loop ends on: each further yoyo loop turns round.
        bool endsForward = t.forward;
        // Each of the loopsLeft - 1 further plays turns round: a forward yoyo with 2 left ends at
        // 0, with 3 left at 1. An endless one ends where its current play is heading.
        if (t.loopType == LoopType::Yoyo && t.loopsLeft > 1 && (t.loopsLeft - 1) % 2 == 1)
            endsForward = !endsForward;
        if (!t.TargetGone())
            Apply(t, endsForward ? 1.f : 0.f);
        Finish(t, !t.TargetGone());
    } else {
        t.dead = true;
    }
    // During a walk the entry is still in use, so erasing is left to the end of that walk.
    if (Tweens().updating == 0)
        EraseDead();
}

} // namespace

TweenHandle TweenManager::Add(Setup setup, float duration, TweenOptions options)
{
    auto t = std::make_unique<Tween>();
    TweenState& state = Tweens();
    // Ids count up from 1, which keeps 0 free for the empty handle.
    t->id = state.nextId++;
    t->target = setup.target;
    if (setup.target)
        t->life = setup.target->LifeToken();
    t->start = std::move(setup.start);
    t->apply = std::move(setup.apply);
    t->onComplete = std::move(options.onComplete);
    t->duration = std::max(0.f, duration);
    t->delayLeft = std::max(0.f, options.delay);
    t->ease = options.ease;
    // 0 loops still plays once; any negative count repeats forever.
    t->loopsLeft = options.loops == 0 ? 1 : options.loops;
    t->loopType = options.loopType;
    t->ignoreTimeScale = options.ignoreTimeScale;
    const TweenHandle handle(t->id);
    // This may move the list's storage in the middle of an update, but a Tween& held by Step stays
    // valid because entries are separate allocations.
    state.tweens.push_back(std::move(t));
    return handle;
}

TweenHandle TweenManager::Move(Transform& transform, glm::vec3 to, float duration, TweenOptions options)
{
    // The closures keep this raw pointer; binding the tween to the GameObject stops them from
    // being called once that object is gone.
    Transform* tr = &transform;
    return FromCurrent(
        &transform.GetGameObject(), [tr] { return tr->Position(); }, [tr](const glm::vec3& v) { tr->SetPosition(v); },
        to, duration, std::move(options));
}

TweenHandle TweenManager::MoveLocal(Transform& transform, glm::vec3 to, float duration, TweenOptions options)
{
    Transform* tr = &transform;
    return FromCurrent(
        &transform.GetGameObject(), [tr] { return tr->LocalPosition(); },
        [tr](const glm::vec3& v) { tr->SetLocalPosition(v); }, to, duration, std::move(options));
}

TweenHandle TweenManager::Scale(Transform& transform, glm::vec3 to, float duration, TweenOptions options)
{
    Transform* tr = &transform;
    return FromCurrent(
        &transform.GetGameObject(), [tr] { return tr->LocalScale(); }, [tr](const glm::vec3& v) { tr->SetLocalScale(v); },
        to, duration, std::move(options));
}

TweenHandle TweenManager::RotateLocal(Transform& transform, glm::quat to, float duration, TweenOptions options)
{
    Transform* tr = &transform;
    return FromCurrent(
        &transform.GetGameObject(), [tr] { return tr->LocalRotation(); },
        [tr](const glm::quat& q) { tr->SetLocalRotation(q); }, to, duration, std::move(options));
}

TweenHandle TweenManager::AnchoredPosition(RectTransform& rect, glm::vec2 to, float duration, TweenOptions options)
{
    // Bound to the GameObject rather than to rect, so Kill by target must be given the GameObject.
    return Field<glm::vec2>(&rect.GetGameObject(), &rect.anchoredPosition, to, duration, std::move(options));
}

glm::quat TweenManager::Mix(const glm::quat& from, const glm::quat& to, float e)
{
    return glm::slerp(from, to, std::clamp(e, 0.f, 1.f));
}

void TweenManager::Kill(TweenHandle handle, bool complete)
{
    if (Tween* t = Find(handle))
        KillNow(*t, complete);
}

void TweenManager::Kill(const Object* target, bool complete)
{
    if (!target)
        return;
    TweenState& state = Tweens();
    ++state.updating; // completions may add tweens: walk by index, erase after
    // The size is read anew each round, so tweens that a completion adds for the same target are
    // ended as well.
    for (size_t i = 0; i < state.tweens.size(); ++i) {
        Tween& t = *state.tweens[i];
        if (t.target == target && !t.dead)
            KillNow(t, complete);
    }
    if (--state.updating == 0)
        EraseDead();
}

void TweenManager::Clear()
{
    TweenState& state = Tweens();
    if (state.updating > 0) {
        // A walk is using the list, so entries are only marked here and that walk erases them.
        for (auto& t : state.tweens)
            t->dead = true;
        return;
    }
    state.tweens.clear();
}

bool TweenManager::IsTweening(TweenHandle handle)
{
    Tween* t = Find(handle);
    return t && !t->TargetGone();
}

bool TweenManager::IsTweening(const Object* target)
{
    if (!target)
        return false;
    for (const auto& t : Tweens().tweens)
        if (t->target == target && !t->dead && !t->TargetGone())
            return true;
    return false;
}

size_t TweenManager::Count()
{
    size_t live = 0;
    for (const auto& t : Tweens().tweens)
        live += !t->dead && !t->TargetGone();
    return live;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime)
{
    TweenState& state = Tweens();
    ++state.updating;
    // Fixed before the walk, so tweens added by callbacks wait for the next update. The list
    // cannot shrink meanwhile, since erasing waits for the depth to reach 0.
    const size_t count = state.tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *state.tweens[i];
        if (t.dead)
            continue;
        if (t.TargetGone()) {
            t.dead = true; // its object was deleted: stop without a word
            continue;
        }
        Step(t, t.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    }
    if (--state.updating == 0)
        EraseDead();
}

void TweenManager::Update()
{
    Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

} // namespace engine

// Runs every tween of the program: values, positions, anchored positions,
// scales, rotations, group alphas and any float field (a camera's field of
// view). The frame loop updates it once per frame after LateUpdate. A tween
// bound to a target object stops quietly (no completion call) once that
// object is deleted, and Kill(target) removes all of a target's tweens.
#pragma once

#include "engine/scene/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class RectTransform;
class Transform;

class TweenManager {
public:
    TweenManager() = delete;

    // The easing of a tween whose options leave it unset.
    static constexpr Ease DefaultEase = Ease::OutQuad;

    // Calls onUpdate with every value from `from` to `to` (T: float, glm vectors).
    template <class T>
    static TweenHandle Value(T from, T to, float duration, std::function<void(const T&)> onUpdate,
                             TweenOptions options = {}, const Object* target = nullptr)
    {
        Setup setup;
        setup.target = target;
        setup.apply = [from, to, onUpdate = std::move(onUpdate)](float e) { onUpdate(from + (to - from) * e); };
        return Add(std::move(setup), duration, std::move(options));
    }

    // Tweens a field owned by `owner` from its value when the tween starts
    // (after the delay) to `to`; stops when the owner is deleted.
    template <class T>
    static TweenHandle Field(const Object* owner, T* field, T to, float duration, TweenOptions options = {})
    {
        return FromCurrent(
            owner, [field] { return *field; }, [field](const T& value) { *field = value; }, to, duration,
            std::move(options));
    }

    // World position, local position, local scale, local rotation.
    static TweenHandle Move(Transform& transform, glm::vec3 to, float duration, TweenOptions options = {});
    static TweenHandle MoveLocal(Transform& transform, glm::vec3 to, float duration, TweenOptions options = {});
    static TweenHandle Scale(Transform& transform, glm::vec3 to, float duration, TweenOptions options = {});
    static TweenHandle RotateLocal(Transform& transform, glm::quat to, float duration, TweenOptions options = {});
    static TweenHandle AnchoredPosition(RectTransform& rect, glm::vec2 to, float duration, TweenOptions options = {});
    // A group's alpha (a CanvasGroup: any component with a float `alpha`;
    // the tweens sit below the UI and need not know it).
    template <class Group>
    static TweenHandle Alpha(Group& group, float to, float duration, TweenOptions options = {})
    {
        return Field<float>(&group, &group.alpha, to, duration, std::move(options));
    }

    // Ends a tween now; with `complete` it first jumps to its end value and
    // calls its completion.
    static void Kill(TweenHandle handle, bool complete = false);
    // Ends every tween bound to `target`.
    static void Kill(const Object* target, bool complete = false);
    // Ends every tween, calling nothing (end of run, tests).
    static void Clear();

    [[nodiscard]] static bool IsTweening(TweenHandle handle);
    [[nodiscard]] static bool IsTweening(const Object* target);
    [[nodiscard]] static size_t Count();

    // One frame: game-time tweens advance by deltaTime, real-time ones by
    // unscaledDeltaTime. Tweens created during the update start next frame.
    static void Update(float deltaTime, float unscaledDeltaTime);
    // The same with the frame's steps from Time (what the loop calls).
    static void Update();

private:
    struct Setup {
        const Object* target = nullptr;
        std::function<void()> start;      // when the delay is over
        std::function<void(float)> apply; // the eased fraction
    };
    static TweenHandle Add(Setup setup, float duration, TweenOptions options);

    // Tweens the value that `get` reads when the tween starts (after the
    // delay) to `to`, writing every step through `set`; bound to `target`.
    template <class T, class Get, class Set>
    static TweenHandle FromCurrent(const Object* target, Get get, Set set, T to, float duration, TweenOptions options)
    {
        auto from = std::make_shared<T>();
        Setup setup;
        setup.target = target;
        setup.start = [get = std::move(get), from] { *from = get(); };
        setup.apply = [set = std::move(set), from, to](float e) { set(Mix(*from, to, e)); };
        return Add(std::move(setup), duration, std::move(options));
    }

    template <class T>
    [[nodiscard]] static T Mix(const T& from, const T& to, float e) { return from + (to - from) * e; }
    // Overshooting easings would extrapolate past the ends; slerp takes [0, 1].
    [[nodiscard]] static glm::quat Mix(const glm::quat& from, const glm::quat& to, float e);
};

} // namespace engine

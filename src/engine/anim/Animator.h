// Runs an AnimatorController on a scene object: the current state and its
// time, the parameter values, triggers, transitions, and the inverse-kinematics
// goals of the hands. Figures read the state and parameters to pose their
// parts. Animators advance once per frame in the loop's animation phase on
// scaled time; a hook can stand in for root motion (OnAnimatorMove), and an
// IK hook runs after it each frame where goals are set.
#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorParam.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    // The controller's own name of the state (figures ask several times a
    // frame): valid while the animator keeps that controller.
    std::string_view name;
    float length = 0.f;          // seconds
    float normalizedTime = 0.f;  // 0..1 through the state; keeps counting past 1 (loops count whole turns)
    bool loop = false;
    [[nodiscard]] bool IsName(std::string_view n) const noexcept { return name == n; }
};

enum class AvatarIKGoal { LeftHand = 0, RightHand = 1 };

class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const AnimatorController* Controller() const noexcept { return _controller.get(); }

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] bool GetBool(std::string_view name) const;
    // The same by a kept parameter name (no search after the first).
    void SetFloat(const AnimatorParam& param, float value);
    void SetInteger(const AnimatorParam& param, int value) { SetFloat(param, static_cast<float>(value)); }
    [[nodiscard]] float GetFloat(const AnimatorParam& param) const
    {
        const int index = IndexOf(param);
        return index >= 0 ? _values[size_t(index)].value : 0.f;
    }
    [[nodiscard]] int GetInteger(const AnimatorParam& param) const { return static_cast<int>(GetFloat(param)); }
    [[nodiscard]] bool GetBool(const AnimatorParam& param) const { return GetFloat(param) != 0.f; }

    // Switches to `state` at once, from `normalizedTime` (layer 0 is the only layer).
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.f);
    [[nodiscard]] AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;

    float speed = 1.f;
    // Stands in for root motion; called every animation step after the state advanced.
    std::function<void(Animator&)> onAnimatorMove;
    // Called every animation step after onAnimatorMove, to set IK goals.
    std::function<void(Animator&, int layer)> onAnimatorIK;

    void SetIKPosition(AvatarIKGoal goal, const glm::vec3& worldPosition);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    [[nodiscard]] glm::vec3 GetIKPosition(AvatarIKGoal goal) const;
    [[nodiscard]] float GetIKPositionWeight(AvatarIKGoal goal) const;

    // One animation step of `dt` seconds (the loop calls it; tests may too).
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnterDefault();
    // The controller's transitions with their states and parameters looked
    // up once (every animator steps them all, every frame): states compare
    // by address (the current one is always FindState's), values by index.
    struct TransitionRefs {
        const AnimatorStateDef* from = nullptr; // null with a name: a state there is not
        const AnimatorStateDef* to = nullptr;
        std::vector<int> values; // per condition, index in _values, -1: none
    };
    void LookUpTransitions();
    bool ConditionsHold(const AnimatorTransition& t, const TransitionRefs& refs) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    [[nodiscard]] float Param(std::string_view name) const;
    [[nodiscard]] float* FindValue(std::string_view name) noexcept;
    // `param`'s index in _values (-1: none), looked up when it was found in another list.
    [[nodiscard]] int IndexOf(const AnimatorParam& param) const noexcept
    {
        return param._valuesId == _valuesId ? param._index : LookUp(param);
    }
    int LookUp(const AnimatorParam& param) const noexcept;

    std::shared_ptr<const AnimatorController> _controller;
    // A handful of parameters read by name many times a frame: a flat list,
    // lengths compared first, in the controller's (sorted) order.
    struct ParamValue {
        std::string name;
        float value = 0.f;
    };
    std::vector<ParamValue> _values;
    // Names this list apart from every other animator's and from its own
    // before the last SetController (AnimatorParam keeps it with an index).
    uint64_t _valuesId = NextValuesId();
    [[nodiscard]] static uint64_t NextValuesId() noexcept
    {
        static uint64_t last = 0;
        return ++last;
    }
    std::vector<TransitionRefs> _transitionRefs;
    const AnimatorStateDef* _state = nullptr;
    float _stateTime = 0.f; // seconds in the current state
    struct IKGoal {
        glm::vec3 position{0.f};
        float weight = 0.f;
    };
    std::array<IKGoal, 2> _ik{};
};

} // namespace engine

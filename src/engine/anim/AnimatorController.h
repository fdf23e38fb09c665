// The authored part of an animation controller: named states with their
// lengths, the parameters with their defaults, and the transitions between
// states. Shared (read-only) by every Animator that uses it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParamKind { Float, Int, Bool, Trigger };

struct AnimatorCondition {
    enum class Op { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Op op = Op::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string from;                      // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;              // also wait until the state reached exitTime
    float exitTime = 1.f;                  // normalised
    float offset = 0.f;                    // normalised start time in the new state
};

struct AnimatorStateDef {
    std::string name;
    float length = 1.f;                    // seconds at speed 1
    bool loop = false;
    float speed = 1.f;
};

class AnimatorController {
public:
    AnimatorController& AddState(AnimatorStateDef state);
    AnimatorController& AddParameter(std::string name, AnimatorParamKind kind, float defaultValue = 0.f);
    AnimatorController& AddTransition(AnimatorTransition transition);
    // The state entered first (the first state added unless set).
    AnimatorController& SetDefaultState(std::string name);

    [[nodiscard]] const AnimatorStateDef* FindState(std::string_view name) const;
    [[nodiscard]] const std::vector<AnimatorStateDef>& States() const noexcept { return _states; }
    [[nodiscard]] const std::vector<AnimatorTransition>& Transitions() const noexcept { return _transitions; }
    [[nodiscard]] const std::map<std::string, std::pair<AnimatorParamKind, float>, std::less<>>& Parameters() const noexcept
    {
        return _parameters;
    }
    [[nodiscard]] const std::string& DefaultState() const noexcept { return _defaultState; }

private:
    std::vector<AnimatorStateDef> _states;
    std::vector<AnimatorTransition> _transitions;
    std::map<std::string, std::pair<AnimatorParamKind, float>, std::less<>> _parameters;
    std::string _defaultState;
};

} // namespace engine

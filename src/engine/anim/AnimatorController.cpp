/*
 * Collects states, parameters and transitions through chained calls and finds states by name for
 * the animators. Names in transitions are not checked here.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController& AnimatorController::AddState(AnimatorStateDef state)
{
    if (_defaultState.empty())
        _defaultState = state.name;
    // Growing the vector can move the states and invalidate pointers from FindState, so add them
    // before an Animator uses the controller.
    _states.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParamKind kind, float defaultValue)
{
    // Adding a name again replaces its kind and default.
    _parameters[std::move(name)] = {kind, defaultValue};
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition)
{
    _transitions.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name)
{
    _defaultState = std::move(name);
    return *this;
}

const AnimatorStateDef* AnimatorController::FindState(std::string_view name) const
{
    for (const auto& s : _states)
        if (s.name == name)
            return &s;
    return nullptr;
}

} // namespace engine

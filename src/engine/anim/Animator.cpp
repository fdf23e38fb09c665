/*
 * Advances enabled animators through the states of their controllers. OnEnable puts an animator in
 * a shared list, and a hook on the running engine calls Step on the listed ones. SetController
 * copies the parameter defaults into _values and resolves the transitions against them; the
 * setters change those values, and Step moves the time on, takes the first transition that holds,
 * then runs the two callbacks. _state and _transitionRefs point into the controller, so its states
 * must stay in place while an animator uses it.
 */
#include "engine/anim/Animator.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Every enabled animator, stepped by one hook of the running engine.
std::vector<Animator*>& Enabled()
{
    static std::vector<Animator*> list;
    return list;
}
// Counts the changes of that list: while a pass sees none, every animator of
// its snapshot is still enabled.
uint64_t g_enabledChanges = 0;

void EnsureHook()
{
    // Holds the serial of the engine hooked last, so further animators add no second hook while an
    // engine with another serial gets its own. With no engine nothing is recorded, and the next
    // OnEnable tries again.
    static uint64_t hooked = 0;
    Engine* engine = World::Current().GetEngine();
    if (!engine || engine->Serial() == hooked)
        return;
    hooked = engine->Serial();
    engine->AddHook(FramePhase::Animation, [] {
        static std::vector<Animator*> snapshot;
        // Callbacks run by Step may enable or disable animators, which would change the list under
        // a direct loop. An animator enabled during the pass waits for the next one; a disabled
        // one is looked for by address and skipped before it is touched.
        snapshot = Enabled();
        const float dt = Time::DeltaTime();
        const uint64_t changes = g_enabledChanges;
        for (Animator* a : snapshot)
            if (changes == g_enabledChanges || std::find(Enabled().begin(), Enabled().end(), a) != Enabled().end())
                a->Step(dt);
    });
}

} // namespace

void Animator::OnEnable()
{
    EnsureHook();
    Enabled().push_back(this);
    ++g_enabledChanges;
}

void Animator::OnDisable()
{
    std::erase(Enabled(), this);
    ++g_enabledChanges;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    _controller = std::move(controller);
    _values.clear();
    // A fresh id makes IndexOf distrust the indices kept in AnimatorParam objects, which belong to
    // the old list.
    _valuesId = NextValuesId();
    if (_controller)
        for (const auto& [name, p] : _controller->Parameters())
            _values.push_back({name, p.second});
    // Must follow the filling of _values, because the references store indices into it.
    LookUpTransitions();
    EnterDefault();
}

void Animator::LookUpTransitions()
{
    _transitionRefs.clear();
    if (!_controller)
        return;
    for (const AnimatorTransition& t : _controller->Transitions()) {
        TransitionRefs refs;
        // Null stands both for any state and for a name not found; Step tells them apart by
        // whether t.from is empty.
        refs.from = t.from.empty() ? nullptr : _controller->FindState(t.from);
        refs.to = _controller->FindState(t.to);
        for (const auto& c : t.conditions) {
            // Stays -1 when no parameter has the name, and ConditionsHold then reads the value as
            // 0.
            int index = -1;
            for (size_t i = 0; i < _values.size() && index < 0; ++i)
                if (_values[i].name == c.parameter)
                    index = int(i);
            refs.values.push_back(index);
        }
        _transitionRefs.push_back(std::move(refs));
    }
}

void Animator::EnterDefault()
{
    // Without a controller or a matching default state this is null, and Step then does nothing,
    // callbacks included.
    _state = _controller ? _controller->FindState(_controller->DefaultState()) : nullptr;
    _stateTime = 0.f;
}

float* Animator::FindValue(std::string_view name) noexcept
{
    for (ParamValue& v : _values)
        if (std::string_view(v.name) == name)
            return &v.value;
    return nullptr;
}

float Animator::Param(std::string_view name) const
{
    for (const ParamValue& v : _values)
        if (std::string_view(v.name) == name)
            return v.value;
    return 0.f;
}

void Animator::SetFloat(std::string_view name, float value)
{
    float* v = FindValue(name);
    if (!v) {
        Log::Write(LogPriority::Warning, "[Animator] no parameter '" + std::string(name) + "'");
        return;
    }
    *v = value;
}

// All parameter kinds share one float: booleans and triggers are stored as 1 or 0, and GetInteger
// cuts off any fraction.
void Animator::SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
void Animator::SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.f : 0.f); }
void Animator::SetTrigger(std::string_view name) { SetFloat(name, 1.f); }
void Animator::ResetTrigger(std::string_view name) { SetFloat(name, 0.f); }
float Animator::GetFloat(std::string_view name) const { return Param(name); }

int Animator::LookUp(const AnimatorParam& param) const noexcept
{
    // A miss is kept as well: -1 is stored with the current id, so an unknown name is not searched
    // again until the list changes.
    param._index = -1;
    for (size_t i = 0; i < _values.size() && param._index < 0; ++i)
        if (std::string_view(_values[i].name) == param._name)
            param._index = int(i);
    param._valuesId = _valuesId;
    return param._index;
}

void Animator::SetFloat(const AnimatorParam& param, float value)
{
    const int index = IndexOf(param);
    if (index < 0) {
        Log::Write(LogPriority::Warning, "[Animator] no parameter '" + std::string(param._name) + "'");
        return;
    }
    _values[size_t(index)].value = value;
}
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(Param(name)); }
bool Animator::GetBool(std::string_view name) const { return Param(name) != 0.f; }

void Animator::Play(std::string_view state, int, float normalizedTime)
{
    // An unknown name leaves the current state and its time as they were.
    const AnimatorStateDef* s = _controller ? _controller->FindState(state) : nullptr;
    if (!s) {
        Log::Write(LogPriority::Warning, "[Animator] [Play] no state '" + std::string(state) + "'");
        return;
    }
    _state = s;
    // Converts to seconds: 0.5 in a state of length 2 starts at 1 second.
    _stateTime = normalizedTime * s->length;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int) const
{
    if (!_state)
        return {};
    const float length = _state->length;
    // A state without length reports 1, as if played through, which also avoids dividing by zero.
    return {_state->name, length, length > 0.f ? _stateTime / length : 1.f, _state->loop};
}

bool Animator::ConditionsHold(const AnimatorTransition& t, const TransitionRefs& refs) const
{
    // All conditions must hold, so a transition with none depends on its exit time alone.
    for (size_t i = 0; i < t.conditions.size(); ++i) {
        const AnimatorCondition& c = t.conditions[i];
        const int index = i < refs.values.size() ? refs.values[i] : -1;
        const float v = index >= 0 ? _values[size_t(index)].value : 0.f;
        bool ok = false;
        switch (c.op) {
        case AnimatorCondition::Op::If: ok = v != 0.f; break;
        case AnimatorCondition::Op::IfNot: ok = v == 0.f; break;
        case AnimatorCondition::Op::Greater: ok = v > c.threshold; break;
        case AnimatorCondition::Op::Less: ok = v < c.threshold; break;
        case AnimatorCondition::Op::Equals: ok = v == c.threshold; break;
        case AnimatorCondition::Op::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok)
            return false;
    }
    // With length 2 and exitTime 0.75 the transition waits until 1.5 seconds. A state without
    // length does not wait.
    if (t.hasExitTime && _state && _state->length > 0.f && _stateTime / _state->length < t.exitTime)
        return false;
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t)
{
    // Only triggers are cleared, and only those named by the transition taken; others stay set for
    // a later step.
    for (const auto& c : t.conditions) {
        auto p = _controller->Parameters().find(c.parameter);
        if (p != _controller->Parameters().end() && p->second.first == AnimatorParamKind::Trigger)
            if (float* v = FindValue(c.parameter))
                *v = 0.f;
    }
}

void Animator::Step(float dt)
{
    if (!_controller || !_state)
        return;
    // The animator's and the state's speed multiply: dt 0.1 with speeds 2 and 0.5 adds 0.1
    // seconds.
    _stateTime += dt * speed * _state->speed;
    if (_state->loop && _state->length > 0.f && _stateTime > _state->length * 1000.f)
        _stateTime = std::fmod(_stateTime, _state->length); // keep float precision over long idles
    const std::vector<AnimatorTransition>& transitions = _controller->Transitions();
    // The references run parallel to the transitions by index, so a differing count means they
    // must be looked up again.
    if (_transitionRefs.size() != transitions.size())
        LookUpTransitions();
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        const TransitionRefs& refs = _transitionRefs[i];
        // Skips transitions that leave from another state, and those into the current state, which
        // would restart it.
        if ((!t.from.empty() && refs.from != _state) || refs.to == _state)
            continue;
        if (ConditionsHold(t, refs)) {
            // The first match in the order of adding wins, and the break allows one transition per
            // step.
            ConsumeTriggers(t);
            Play(t.to, 0, t.offset);
            break;
        }
    }
    // Runs after the transitions, so the callbacks already see the newly entered state.
    if (onAnimatorMove)
        onAnimatorMove(*this);
    if (onAnimatorIK)
        onAnimatorIK(*this, 0);
}

void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& p) { _ik[static_cast<size_t>(goal)].position = p; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w)
{
    _ik[static_cast<size_t>(goal)].weight = std::clamp(w, 0.f, 1.f);
}
glm::vec3 Animator::GetIKPosition(AvatarIKGoal goal) const { return _ik[static_cast<size_t>(goal)].position; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return _ik[static_cast<size_t>(goal)].weight; }

} // namespace engine

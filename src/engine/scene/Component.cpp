// Component state changes and frame-task ownership.
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// A component's hooks depend on two flags, its own and its object's state in the hierarchy, and
// SetEnabled runs them only when the first changes while the second allows it. Tasks are started
// in the current World with this component as their owner, which is how the stop calls find them
// again.
Transform& Component::GetTransform() const noexcept
{
    return _owner->GetTransform();
}

bool Component::IsActiveAndEnabled() const noexcept
{
    return _enabled && _owner && _owner->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (enabled) {
        // On an inactive object only the flag is stored; the hooks follow when
        // GameObject::RefreshActiveInHierarchy activates it.
        if (_owner && _owner->IsActiveInHierarchy()) {
            Lifecycle::Awake(*this);
            Lifecycle::Enable(*this);
        }
    } else {
        Lifecycle::Disable(*this);
    }
}

TaskHandle Component::StartCoroutine(Task&& task)
{
    // Only the object's state is asked here, so a disabled component on an active object may still
    // start tasks.
    if (!_owner || !_owner->IsActiveInHierarchy()) {
        Log::Write(LogPriority::Error, "[" + TypeName() + "] [StartCoroutine] the object '" +
                                           (_owner ? _owner->Name() : std::string("?")) +
                                           "' is inactive; the task was not started");
        return {};
    }
    if (IsDestroying())
        return {};
    return World::Current().Tasks().Start(std::move(task), this, LifeToken(), TypeName());
}

void Component::StopCoroutine(TaskHandle handle)
{
    World::Current().Tasks().Stop(handle);
}

void Component::StopAllCoroutines()
{
    World::Current().Tasks().StopAllOwnedBy(this);
}

std::string Component::TypeName() const
{
    return ShortTypeName(typeid(*this));
}

} // namespace engine

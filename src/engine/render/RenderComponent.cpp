// The list of drawable components.
#include "engine/render/RenderComponent.h"

#include "engine/core/EnabledList.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Holds the single list of enabled render components, built on first use: enabling a component
// adds it, disabling or destroying it takes it out, and its own _listed flag goes along with each
// call.
EnabledList<RenderComponent>& List()
{
    static EnabledList<RenderComponent> list;
    return list;
}

} // namespace

RenderComponent::~RenderComponent()
{
    // Without this, a component destroyed while listed would leave a dangling pointer for the next
    // walk.
    List().Remove(this, _listed);
}

const std::vector<RenderComponent*>& RenderComponent::Enabled() noexcept
{
    return List().Members();
}

void RenderComponent::SetStaticUnder(const GameObject& root, bool isStatic)
{
    for (RenderComponent* c : root.GetComponentsInChildren<RenderComponent>(true))
        c->isStatic = isStatic;
}

void RenderComponent::OnEnable()
{
    List().Add(this, _listed);
    OnRenderEnable();
}

void RenderComponent::OnDisable()
{
    List().Remove(this, _listed);
    OnRenderDisable();
}

} // namespace engine

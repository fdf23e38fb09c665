// The list of drawable components.
#include "engine/render/RenderComponent.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<RenderComponent*>& List()
{
    static std::vector<RenderComponent*> list;
    return list;
}

} // namespace

RenderComponent::~RenderComponent()
{
    Unlist();
}

const std::vector<RenderComponent*>& RenderComponent::Enabled() noexcept
{
    return List();
}

void RenderComponent::OnEnable()
{
    if (!_listed) {
        List().push_back(this);
        _listed = true;
    }
    OnRenderEnable();
}

void RenderComponent::OnDisable()
{
    Unlist();
    OnRenderDisable();
}

void RenderComponent::Unlist() noexcept
{
    if (!_listed)
        return;
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _listed = false;
}

} // namespace engine

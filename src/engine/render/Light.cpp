// Lights: the enabled list and the queue's light.
#include "engine/render/Light.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<Light*>& Lights()
{
    static std::vector<Light*> list;
    return list;
}

} // namespace

Light::~Light()
{
    Unlist();
}

void Light::OnEnable()
{
    if (!_listed) {
        Lights().push_back(this);
        _listed = true;
    }
}

void Light::OnDisable()
{
    Unlist();
}

void Light::Unlist() noexcept
{
    if (!_listed)
        return;
    auto& list = Lights();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _listed = false;
}

Light* Light::Main()
{
    return Lights().empty() ? nullptr : Lights().front();
}

DirectionalLight Light::AsDirectional() const
{
    DirectionalLight d;
    d.direction = GetTransform().Forward();
    d.color = {color.r, color.g, color.b};
    d.intensity = intensity;
    return d;
}

} // namespace engine

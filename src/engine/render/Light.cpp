// Lights: the enabled list and the queue's light.
#include "engine/render/Light.h"

#include "engine/core/EnabledList.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace engine {
namespace {

// Keeps one program-wide list of enabled lights, created on first use. Lights join it when enabled
// and leave it when disabled or destroyed, so Main can hand out the front one.
EnabledList<Light>& Lights()
{
    static EnabledList<Light> list;
    return list;
}

} // namespace

Light::~Light()
{
    Lights().Remove(this, _listed);
}

void Light::OnEnable()
{
    Lights().Add(this, _listed);
}

void Light::OnDisable()
{
    Lights().Remove(this, _listed);
}

Light* Light::Main()
{
    // Null when no light is enabled, so callers must check.
    const auto& list = Lights().Members();
    return list.empty() ? nullptr : list.front();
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

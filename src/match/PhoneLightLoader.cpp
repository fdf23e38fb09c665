/*
 * Builds a small additive glow sprite and destroys its whole object once a coroutine has waited
 * out LIFETIME. Build only sets the object up; the scale correction and the countdown begin in
 * Start.
 */
#include "match/PhoneLightLoader.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "match/StadiumArt.h"

#include <cmath>

namespace App::Stadium {

void PhoneLightLoader::Start()
{
    // The row may be stretched sideways: keep the flash round.
    if (engine::Transform* parent = GetTransform().Parent()) {
        const glm::vec3 s = parent->LossyScale();
        // Dividing by the parent's world scale cancels it: under a row stretched to 4 in x, the
        // local x becomes 0.25. A scale of zero falls back to 1 instead of dividing by zero.
        GetTransform().SetLocalScale({s.x != 0.0f ? 1.0f / std::abs(s.x) : 1.0f, s.y != 0.0f ? 1.0f / std::abs(s.y) : 1.0f, 1.0f});
    }
    StartCoroutine(IEDestroySelf());
}

engine::Task PhoneLightLoader::IEDestroySelf()
{
    co_await engine::WaitForSeconds{LIFETIME};
    engine::Destroy(GetGameObject());
}

PhoneLightLoader* PhoneLightLoader::Build(engine::GameObject* parent)
{
    engine::GameObject* object = engine::GameObject::Create("PhoneLight", parent);
    auto* glow = object->AddComponent<engine::SpriteRenderer>();
    glow->sprite = StadiumArt::Glow();
    glow->size = {0.9f, 0.9f};
    glow->billboard = engine::BillboardMode::Facing;
    glow->blend = engine::BlendMode::Additive;
    glow->color = engine::Color{1.0f, 0.97f, 0.9f, 1.0f};
    glow->sortingOrder = 5;
    return object->AddComponent<PhoneLightLoader>();
}

} // namespace App::Stadium

/*
 * Looks the holder up by its tag and creates one when none is found; the loader's `Awake` then
 * sets the tag that later lookups depend on.
 */
#include "base/ImmortalObjectsHolderLoader.h"

#include "engine/scene/World.h"

namespace App::Legacy {

engine::GameObject* FindOrCreateImmortalObjectsHolder()
{
    if (engine::GameObject* holder = engine::GameObject::FindWithTag(IMMORTAL_OBJECTS_HOLDER))
        return holder;
    engine::GameObject* holder = engine::GameObject::Create(IMMORTAL_OBJECTS_HOLDER);
    holder->AddComponent<ImmortalObjectsHolderLoader>();
    return holder;
}

void ImmortalObjectsHolderLoader::Awake()
{
    engine::GameObject* object = GetGameObject();
    // The search counts this component too, so a lone holder gives 1 and a second one gives 2.
    if (engine::FindObjectsOfType<ImmortalObjectsHolderLoader>().size() > 1) {
        // Not tagged: nothing may be put under a holder that is going away.
        engine::Destroy(object);
        return;
    }
    object->SetTag(IMMORTAL_OBJECTS_HOLDER);
    object->SetName(IMMORTAL_OBJECTS_HOLDER);
    engine::DontDestroyOnLoad(object);
}

} // namespace App::Legacy

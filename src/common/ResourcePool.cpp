/*
 * Looks the pool up through a static reference and searches the current world only while that
 * reference is empty.
 */
#include "common/ResourcePool.h"

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace App::Legacy {

ResourcePool* ResourcePool::Ins()
{
    static engine::Ref<ResourcePool> cache;
    if (!cache && engine::World::HasCurrent())
        cache = engine::FindObjectOfType<ResourcePool>();
    return cache.Get();
}

} // namespace App::Legacy

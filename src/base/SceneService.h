// The seam through which a lower layer of the game reaches a component of a
// higher one without including it: the higher layer's component implements
// an interface declared below, and callers find it in the loaded scenes.
// The one found is kept until its object is deleted; Singleton<T>::Ins() is
// this same lookup for a component type. The scenes are the main thread's
// alone (the game runs no other thread), so the lookup takes no lock: HUDs and
// figures ask for their managers every frame.
#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

#include <cstdint>

namespace App::Legacy {

template <class Interface>
class SceneService {
public:
    // The first active implementation in the loaded scenes, or null.
    [[nodiscard]] static Interface* Find()
    {
        // A search that found nothing is not made again until something new
        // could be found: a HUD asks every frame for a manager a test scene lacks.
        // (A class's answer is learnt when a search meets one of its components.)
        if (!_holder && engine::World::HasCurrent()) {
            const uint64_t now = engine::World::FindableGeneration();
            if (!_missed || engine::World::MayFindSince<Interface>(_missedAt)) {
                Interface* found = engine::FindObjectOfType<Interface>();
                if (found) {
                    _holder = dynamic_cast<const engine::Object*>(found);
                    _ins = found;
                }
                _missed = !found;
            }
            // Still missing: what came since could not be one.
            _missedAt = now;
        }
        return _holder ? _ins : nullptr;
    }

    // The one kept, without looking in the scenes.
    [[nodiscard]] static Interface* Kept()
    {
        return _holder ? _ins : nullptr;
    }
    // Keeps `found` (made by the caller) as the one Find() answers.
    static void Keep(Interface* found)
    {
        _holder = dynamic_cast<const engine::Object*>(found);
        _ins = found;
    }

protected:
    SceneService() = default;
    ~SceneService() = default;

private:
    static inline engine::Ref<const engine::Object> _holder;
    static inline Interface* _ins = nullptr;
    static inline bool _missed = false;
    static inline uint64_t _missedAt = 0;
};

} // namespace App::Legacy

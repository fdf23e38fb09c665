// The seam through which a lower layer of the game reaches a component of a
// higher one without including it: the higher layer's component implements
// an interface declared below, and callers find it in the loaded scenes.
// Like Singleton::Ins(), the one found is kept until its object is deleted.
#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

#include <mutex>

namespace App::Legacy {

template <class Interface>
class SceneService {
public:
    // The first active implementation in the loaded scenes, or null.
    [[nodiscard]] static Interface* Find()
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (!_holder && engine::World::HasCurrent()) {
            if (Interface* found = engine::FindObjectOfType<Interface>()) {
                _holder = dynamic_cast<const engine::Object*>(found);
                _ins = found;
            }
        }
        return _holder ? _ins : nullptr;
    }

protected:
    SceneService() = default;
    ~SceneService() = default;

private:
    static inline engine::Ref<const engine::Object> _holder;
    static inline Interface* _ins = nullptr;
    static inline std::mutex _lock;
};

} // namespace App::Legacy

// Base of the game's single-instance components (managers, the tween helper,
// the stadium parts). The instance is found lazily in the loaded scenes on
// first use of Ins() and cached until its object is deleted; InitInstance()
// creates one for types that no scene holds, under the immortal holder.
#pragma once

#include "base/Debug.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <mutex>

namespace App::Legacy {

class ImmortalObjectsHolderLoader;

// The tag and name of the object under which InitInstance() puts its objects.
inline constexpr const char* IMMORTAL_OBJECTS_HOLDER = "ImmortalObjectsHolder";

// Finds the holder or creates it (defined with ImmortalObjectsHolderLoader).
engine::GameObject* FindOrCreateImmortalObjectsHolder();

template <class T>
class Singleton : public engine::Component {
public:
    // The cached instance, or the first active T of the loaded scenes; null
    // when there is none. No check for duplicates: the first one found wins.
    [[nodiscard]] static T* Ins()
    {
        std::lock_guard<std::mutex> guard(_lock);
        // A search that found nothing is not made again until something new
        // could be found: a HUD asks every frame for a manager a test scene lacks.
        if (!_ins && engine::World::HasCurrent() && (!_missed || _missedAt != engine::World::FindableGeneration())) {
            _ins = engine::FindObjectOfType<T>();
            _missed = !_ins;
            _missedAt = engine::World::FindableGeneration();
        }
        return _ins.Get();
    }

    // Creates the instance on a new object kept under the immortal holder.
    static void InitInstance()
    {
        if (_ins) {
            Debug::LogError("[InitInstance] This type already has an instance", LogContext::Of<T>());
            return;
        }
        engine::GameObject* object = engine::GameObject::Create(engine::ShortTypeName(typeid(T)));
        T* instance = object->AddComponent<T>();
        {
            std::lock_guard<std::mutex> guard(_lock);
            _ins = instance;
        }
        object->SetParent(FindOrCreateImmortalObjectsHolder(), false);
        Debug::LogSuccess("[InitInstance]", LogContext::Of<T>());
    }

protected:
    Singleton() = default;

private:
    static inline engine::Ref<T> _ins;
    static inline bool _missed = false;
    static inline uint64_t _missedAt = 0;
    static inline std::mutex _lock;
};

} // namespace App::Legacy

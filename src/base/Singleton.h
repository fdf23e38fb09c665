// Base of the game's single-instance components (managers, the tween helper,
// the stadium parts). The instance is found lazily in the loaded scenes on
// first use of Ins() and cached until its object is deleted; InitInstance()
// creates one for types that no scene holds, under the immortal holder.
#pragma once

#include "base/Debug.h"
#include "base/SceneService.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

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
    [[nodiscard]] static T* Ins() { return SceneService<T>::Find(); }

    // Creates the instance on a new object kept under the immortal holder.
    static void InitInstance()
    {
        if (SceneService<T>::Kept()) {
            Debug::LogError("[InitInstance] This type already has an instance", LogContext::Of<T>());
            return;
        }
        engine::GameObject* object = engine::GameObject::Create(engine::ShortTypeName(typeid(T)));
        SceneService<T>::Keep(object->AddComponent<T>());
        object->SetParent(FindOrCreateImmortalObjectsHolder(), false);
        Debug::LogSuccess("[InitInstance]", LogContext::Of<T>());
    }

protected:
    Singleton() = default;
};

} // namespace App::Legacy

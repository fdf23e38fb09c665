// A weak handle to a scene object, a component or a transform: it reads empty
// once the object (a transform's: its owner) is gone, deleted at the end of
// the frame it was destroyed in.
// Holders never own what they point at.
#pragma once

#include "engine/core/Assert.h"
#include "engine/scene/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) // NOLINT: implicit, as a pointer would be
        : _object(object)
    {
        if (object)
            _life = LifeOf(*object).LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) // NOLINT
    {
    }

    [[nodiscard]] T* Get() const noexcept { return _object && !_life.expired() ? _object : nullptr; }
    // Only on a handle known to be alive: test it (or IsUsable) first.
    T* operator->() const noexcept
    {
        T* p = Get();
        VANTARO_ASSERT(p, "Ref used after its object was deleted, or never set");
        return p;
    }
    T& operator*() const noexcept
    {
        T* p = Get();
        VANTARO_ASSERT(p, "Ref used after its object was deleted, or never set");
        return *p;
    }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    // Alive and not waiting for its end-of-frame deletion.
    [[nodiscard]] bool IsUsable() const noexcept
    {
        T* p = Get();
        return p && !LifeOf(*p).IsDestroying();
    }
    void Reset() noexcept
    {
        _object = nullptr;
        _life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

private:
    // The object whose life the handle follows: itself, or a transform's owner.
    static const Object& LifeOf(const T& object) noexcept
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return object;
        else
            return object.OwnerObject();
    }

    T* _object = nullptr;
    std::weak_ptr<const char> _life;
};

} // namespace engine

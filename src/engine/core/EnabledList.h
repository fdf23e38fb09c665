// The enabled members of one kind (cameras, lights, drawables), in the
// order they were enabled. A member joins when enabled and leaves when
// disabled or destroyed; its own `listed` flag spares a search on every
// change and keeps it from standing in the list twice.
#pragma once

#include <vector>

namespace engine {

template <class T>
class EnabledList {
public:
    void Add(T* member, bool& listed)
    {
        if (listed)
            return;
        _members.push_back(member);
        listed = true;
    }

    void Remove(T* member, bool& listed) noexcept
    {
        if (!listed)
            return;
        std::erase(_members, member);
        listed = false;
    }

    [[nodiscard]] const std::vector<T*>& Members() const noexcept { return _members; }

private:
    std::vector<T*> _members;
};

} // namespace engine

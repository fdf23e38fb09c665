/*
 * Keeps preferences in a container in memory, so they last no longer than the object. Calls that
 * take a key look it up as a view, and the setters build a string for it only when they insert a
 * new entry. Writes and deletes return true whether or not the key was there.
 */
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

std::optional<std::string> MemoryPrefStore::GetString(std::string_view key)
{
    auto it = _entries.find(key);
    if (it == _entries.end())
        return std::nullopt;
    return it->second;
}

bool MemoryPrefStore::SetString(std::string_view key, std::string_view value)
{
    auto it = _entries.find(key);
    if (it == _entries.end())
        _entries.emplace(std::string(key), std::string(value));
    else
        it->second.assign(value);
    return true;
}

// Takes over the caller's string instead of copying it, which spares a copy of a large value.
bool MemoryPrefStore::SetStringMoved(std::string_view key, std::string&& value)
{
    auto it = _entries.find(key);
    if (it == _entries.end())
        _entries.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    return true;
}

// The callback sees the stored value itself, not a copy, so the view must not be kept past a
// change to that entry. A missing key returns false without calling it.
bool MemoryPrefStore::ReadString(std::string_view key, const std::function<void(std::string_view)>& read)
{
    auto it = _entries.find(key);
    if (it == _entries.end())
        return false;
    read(it->second);
    return true;
}

bool MemoryPrefStore::HasKey(std::string_view key)
{
    return _entries.find(key) != _entries.end();
}

bool MemoryPrefStore::DeleteKey(std::string_view key)
{
    auto it = _entries.find(key);
    if (it != _entries.end())
        _entries.erase(it);
    return true;
}

bool MemoryPrefStore::DeleteAll()
{
    _entries.clear();
    return true;
}

// The keys are copies, so a caller may delete entries while walking the list.
std::vector<std::string> MemoryPrefStore::Keys()
{
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& entry : _entries)
        keys.push_back(entry.first);
    return keys;
}

} // namespace engine

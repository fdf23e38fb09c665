// A memory store that notes every change made to it, in order, with the
// group it went to disk in: a batch of writes is one group, any other write
// is a group of its own. A kill leaves a whole number of groups.
#pragma once

#include "engine/prefs/PrefStore.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace robustness {

class RecordingStore final : public engine::PrefStore {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;
    struct Change {
        std::string key;
        std::optional<std::string> value; // nothing: deleted
        size_t group = 0;
    };

    Entries entries;
    std::vector<Change> changes;
    size_t refuseLongerThan = std::string::npos; // a full disk: big writes fail

    std::optional<std::string> GetString(std::string_view key) override
    {
        auto it = entries.find(key);
        return it == entries.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool SetString(std::string_view key, std::string_view value) override
    {
        if (value.size() > refuseLongerThan)
            return false;
        entries[std::string(key)] = std::string(value);
        Note(key, std::string(value));
        return true;
    }
    bool HasKey(std::string_view key) override { return entries.contains(std::string(key)); }
    bool DeleteKey(std::string_view key) override
    {
        entries.erase(std::string(key));
        Note(key, std::nullopt);
        return true;
    }
    bool DeleteAll() override
    {
        entries.clear();
        return true;
    }
    std::vector<std::string> Keys() override
    {
        std::vector<std::string> keys;
        for (const auto& [key, value] : entries)
            keys.push_back(key);
        return keys;
    }
    void BeginBatch() override
    {
        _inBatch = true;
        _batchStarted = false;
    }
    bool CommitBatch() override
    {
        _inBatch = false;
        return true;
    }

    // The changes grouped as they reached the disk.
    [[nodiscard]] std::vector<std::vector<Change>> Groups() const
    {
        std::vector<std::vector<Change>> groups;
        for (const Change& change : changes) {
            if (groups.empty() || groups.back().back().group != change.group)
                groups.emplace_back();
            groups.back().push_back(change);
        }
        return groups;
    }

    // `before` with the first `count` groups of `groups` applied.
    [[nodiscard]] static Entries Replay(Entries before, const std::vector<std::vector<Change>>& groups, size_t count)
    {
        for (size_t g = 0; g < count && g < groups.size(); ++g) {
            for (const Change& change : groups[g]) {
                if (change.value)
                    before[change.key] = *change.value;
                else
                    before.erase(change.key);
            }
        }
        return before;
    }

private:
    void Note(std::string_view key, std::optional<std::string> value)
    {
        if (!_inBatch || !_batchStarted)
            ++_group;
        _batchStarted = _inBatch;
        changes.push_back({std::string(key), std::move(value), _group});
    }

    bool _inBatch = false;
    bool _batchStarted = false;
    size_t _group = 0;
};

} // namespace robustness

// An in-memory PrefStore whose writes can be made to fail, as a full disk or
// a read-only store fails them: reads go on, and every write and removal
// answers false and changes nothing while `refuse` is set.
#pragma once

#include "engine/prefs/MemoryPrefStore.h"

namespace testing_support {

class RefusingPrefStore final : public engine::PrefStore {
public:
    bool refuse = true;

    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) override { return _entries.GetString(key); }
    bool SetString(std::string_view key, std::string_view value) override
    {
        return !refuse && _entries.SetString(key, value);
    }
    [[nodiscard]] bool HasKey(std::string_view key) override { return _entries.HasKey(key); }
    bool DeleteKey(std::string_view key) override { return !refuse && _entries.DeleteKey(key); }
    bool DeleteAll() override { return !refuse && _entries.DeleteAll(); }
    [[nodiscard]] std::vector<std::string> Keys() override { return _entries.Keys(); }

private:
    engine::MemoryPrefStore _entries;
};

} // namespace testing_support

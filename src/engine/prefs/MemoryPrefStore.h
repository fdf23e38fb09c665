// A PrefStore that lives in memory only: what tests swap in, and the fallback
// when no store file can be opened. Everything is gone when it is destroyed.
#pragma once

#include "engine/prefs/PrefStore.h"

#include <map>

namespace engine {

class MemoryPrefStore final : public PrefStore {
public:
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetStringMoved(std::string_view key, std::string&& value) override;
    bool ReadString(std::string_view key, const std::function<void(std::string_view)>& read) override;
    [[nodiscard]] bool HasKey(std::string_view key) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    [[nodiscard]] std::vector<std::string> Keys() override;

private:
    std::map<std::string, std::string, std::less<>> _entries;
};

} // namespace engine

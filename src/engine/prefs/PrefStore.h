// The per-device key/value store behind PlayerPrefs: text entries under text
// keys. The SQLite store keeps them on disk; the memory store serves tests and
// runs where no data folder can be used. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefStore {
public:
    virtual ~PrefStore() = default;

    // The entry under `key`, or nothing when there is none (or it cannot be read).
    [[nodiscard]] virtual std::optional<std::string> GetString(std::string_view key) = 0;
    // Replaces or creates the entry. When this returns true the entry is on
    // disk (for a disk store): no flush call is needed.
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    // SetString for a value the caller is done with: a store that keeps
    // entries in memory takes the buffer over instead of copying it (a saved
    // league is 200 KB).
    virtual bool SetStringMoved(std::string_view key, std::string&& value) { return SetString(key, value); }
    // Hands the entry to `read` without copying it out of the store; false,
    // without calling `read`, when there is none (or it cannot be read). The
    // view is good only during the call.
    virtual bool ReadString(std::string_view key, const std::function<void(std::string_view)>& read)
    {
        const std::optional<std::string> value = GetString(key);
        if (value)
            read(*value);
        return value.has_value();
    }
    [[nodiscard]] virtual bool HasKey(std::string_view key) = 0;
    // Removes the entry; true also when there was none.
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    // Every key, sorted (for tools and tests).
    [[nodiscard]] virtual std::vector<std::string> Keys() = 0;

    // The writes made between BeginBatch and CommitBatch are kept as one: a
    // killed process leaves all of them or none. Reads see them at once. Each
    // write inside answers true; only CommitBatch says whether they are on
    // disk. Not nested here (PlayerPrefs::Batch nests).
    virtual void BeginBatch() {}
    virtual bool CommitBatch() { return true; }
    // Writes held back (another process held the store's lock) are tried
    // again; true when none is left waiting. Called once a frame.
    virtual bool RetryPendingWrites() { return true; }
};

} // namespace engine

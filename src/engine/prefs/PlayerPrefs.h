// The program's preference store: a static front to the current PrefStore.
// Start-up opens the disk store in the data folder with Open(folder); tests
// use UseInMemory() or Use(store). Until one is chosen an in-memory store
// serves, so nothing fails before start-up has run. Main thread only.
#pragma once

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // The SQLite store in `folder`. When no store can be made there, an
    // in-memory one is used (logged) and this returns false.
    static bool Open(const std::filesystem::path& folder, SqlitePrefStore::Sync sync = SqlitePrefStore::Sync::Full);
    // A fresh, empty in-memory store.
    static void UseInMemory();
    // Replaces the store; returns the previous one so a test can restore it.
    static std::unique_ptr<PrefStore> Use(std::unique_ptr<PrefStore> store);
    // Closes the current store (committed entries are already on disk).
    static void Close();

    [[nodiscard]] static PrefStore& Store();
    // The folder of the disk store in use; empty for a memory store.
    [[nodiscard]] static std::filesystem::path Folder();

    [[nodiscard]] static std::optional<std::string> TryGetString(std::string_view key) { return Store().GetString(key); }
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
    // For a large value the caller is done with (see PrefStore::SetStringMoved).
    static bool SetStringMoved(std::string_view key, std::string&& value)
    {
        return Store().SetStringMoved(key, std::move(value));
    }
    // The entry without a copy (see PrefStore::ReadString).
    static bool ReadString(std::string_view key, const std::function<void(std::string_view)>& read)
    {
        return Store().ReadString(key, read);
    }
    [[nodiscard]] static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
    static bool DeleteAll() { return Store().DeleteAll(); }
    [[nodiscard]] static std::vector<std::string> Keys() { return Store().Keys(); }
    static bool RetryPendingWrites() { return Store().RetryPendingWrites(); }

    // Keeps the writes made during its life as one (see PrefStore::BeginBatch):
    // Commit, or the end of the scope, saves them all or none. A batch opened
    // inside another joins it; the outermost one commits.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // True when the writes are on disk (always true for an inner batch).
        bool Commit();

    private:
        bool _open = true;
        bool _saved = true;
    };
};

} // namespace engine

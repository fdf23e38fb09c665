// The disk PrefStore: one SQLite file of text entries in the data folder.
// Every SetString is its own transaction, committed to the write-ahead log
// with a sync before it returns, so a killed process leaves each entry either
// as it was or as written. Reads are served from memory once an entry is
// known. A file that cannot be opened or is corrupt is moved aside under a
// dated name (never deleted) and a new store is started with every entry that
// could still be read from it. A file this process
// may not write (a read-only folder or file) is opened read-only instead:
// what was saved is served, and every write is refused with a log line.
#pragma once

#include "engine/prefs/PrefStore.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace engine {

class SqlitePrefStore final : public PrefStore {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";
    // How long a write waits for another process holding the lock. A write
    // still locked out then is kept in memory (reads see it), answers false,
    // and is tried again with every later write and each RetryPendingWrites,
    // so a frame never stalls on someone else's transaction.
    static constexpr int BUSY_TIMEOUT_MS = 3;
    // How long opening the store, and closing it with writes still held
    // back, waits for the lock: once each, outside any frame. Other writers
    // retrying every millisecond can hold the lock for over a second on a
    // loaded machine, and a store that does not open is a run without saves.
    static constexpr int SLOW_BUSY_TIMEOUT_MS = 5000;
    // Entries read or written here are kept in memory; another process's
    // writes are seen at most this long after they were made.
    static constexpr std::chrono::milliseconds RECHECK_INTERVAL {100};
    // Commits of one page between two copies of the log into the file; the
    // log file is kept as long as they need (about 1 MB) while the store is open.
    static constexpr int LOG_PAGES = 256;

    enum class Sync {
        Full,   // each write synced to the disk before it returns: survives a power cut (the game)
        Normal, // each write handed to the system before it returns: survives a killed
                // process, not a power cut; for tests, where a disk sync costs milliseconds
    };

    // Opens or creates the store in `folder` (created when missing). Null only
    // when no store can be made there at all; the reason is logged.
    [[nodiscard]] static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& folder,
                                                               Sync sync = Sync::Full);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool SetStringMoved(std::string_view key, std::string&& value) override;
    bool ReadString(std::string_view key, const std::function<void(std::string_view)>& read) override;
    [[nodiscard]] bool HasKey(std::string_view key) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    [[nodiscard]] std::vector<std::string> Keys() override;
    void BeginBatch() override;
    bool CommitBatch() override;
    bool RetryPendingWrites() override;
    // How many writes are waiting for another process's lock to go.
    [[nodiscard]] size_t PendingWriteCount() const noexcept;

    [[nodiscard]] const std::filesystem::path& File() const noexcept;
    // Where a damaged file found by Open was moved; empty when none was.
    [[nodiscard]] const std::filesystem::path& MovedAsideFile() const noexcept;
    // What was read back from that file into the new store.
    struct Salvage {
        size_t restored = 0; // entries copied over
        size_t lost = 0;     // entries whose key could be read but not their value
        bool complete = false; // every part of the file was read: nothing else is missing
    };
    [[nodiscard]] const Salvage& Salvaged() const noexcept;

    // "SQLite 3.40.1".
    [[nodiscard]] static std::string LibraryVersion();

private:
    struct Impl;
    explicit SqlitePrefStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace engine

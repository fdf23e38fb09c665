// Write-ahead log with synchronous=FULL: a commit appends the entry's page to
// the log and syncs that one file, so a durable write costs one fsync (a
// rollback journal costs at least two: the journal, then the database, and
// every reader waits for a writer). A process killed mid-write leaves a log
// frame without its commit mark, which the next open ignores: the entry reads
// as it was. Readers never wait; a writer waits BUSY_TIMEOUT_MS for another
// process's lock, then keeps the write in memory and tries again later (a
// batch and held-back writes go in as one transaction, in order). Sync::Normal
// drops only the fsync. A commit that makes the log file longer makes its
// sync write the file's new size as well, which doubled the cost of a durable
// write: on open, the log is made as long as the commits between two
// checkpoints need (zeros, which the log's checksums read as its end), so
// commits write over space the file already has.
#include "engine/prefs/SqlitePrefStore.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <chrono>
#include <ctime>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

namespace engine {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";

void LogError(std::string_view method, std::string_view text)
{
    std::string line = "[SqlitePrefStore] [";
    line += method;
    line += "] ";
    line += text;
    Log::Write(LogPriority::Error, line);
}

std::string DescribeError(sqlite3* db, int rc)
{
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) {
            text += ": ";
            text += detail;
        }
    }
    return text;
}

// A step that failed for one of these reasons says nothing about the file
// itself: moving it aside would throw away good data.
bool IsTransient(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

// Whether this process may write the file (or create it) and its side files.
bool CanWrite(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0)
        return false;
    return ::access(folder.c_str(), W_OK) == 0;
}

// Runs `sql` and hands each first-column value to `row`.
template <class RowFn>
int Exec(sqlite3* db, const char* sql, RowFn&& row)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        row(text ? std::string_view(reinterpret_cast<const char*>(text),
                                    static_cast<size_t>(sqlite3_column_bytes(stmt, 0)))
                 : std::string_view());
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql)
{
    return Exec(db, sql, [](std::string_view) {});
}

// "prefs.sqlite3.broken-20261223-051700", with "-2", "-3"... when taken.
std::filesystem::path DatedAsideName(const std::filesystem::path& file)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc {};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".broken-" + stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec) || std::filesystem::exists(candidate.string() + "-wal", ec); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

bool IsLockedOut(int rc)
{
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Every entry of a damaged file that still reads: keys found by walking the
// table from both ends (a damaged part stops a walk, not the other one),
// then each value looked up alone, so one broken value costs only its entry.
SqlitePrefStore::Salvage ReadWhatStillReads(const std::filesystem::path& file,
                                            std::vector<std::pair<std::string, std::string>>& rows)
{
    SqlitePrefStore::Salvage salvage;
    sqlite3* db = nullptr;
    const std::string uri = "file:" + file.string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return salvage;
    }
    // Lets a file cut short be read at all: its header counts pages that are gone.
    Exec(db, "PRAGMA writable_schema=ON");
    std::set<std::string> keys;
    const int forward = Exec(db, "SELECT key FROM entries ORDER BY key", [&](std::string_view key) { keys.emplace(key); });
    if (forward != SQLITE_OK)
        Exec(db, "SELECT key FROM entries ORDER BY key DESC", [&](std::string_view key) { keys.emplace(key); });
    salvage.complete = forward == SQLITE_OK;
    sqlite3_stmt* get = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &get, nullptr) == SQLITE_OK) {
        for (const std::string& key : keys) {
            sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            const int rc = sqlite3_step(get);
            const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(get, 0) : nullptr;
            if (text) {
                rows.emplace_back(key, std::string(reinterpret_cast<const char*>(text),
                                                   static_cast<size_t>(sqlite3_column_bytes(get, 0))));
            } else {
                ++salvage.lost;
                salvage.complete = false;
            }
            sqlite3_reset(get);
        }
    } else {
        salvage.complete = false;
    }
    sqlite3_finalize(get);
    sqlite3_close(db);
    salvage.restored = rows.size();
    return salvage;
}

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view> {}(text); }
};

// Resets a cached statement however the call leaves.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) noexcept : _stmt(stmt) {}
    ~StatementUse()
    {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void Bind(int index, std::string_view text) noexcept
    {
        sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int Step() noexcept { return sqlite3_step(_stmt); }
    [[nodiscard]] std::string Column(int index) const
    {
        const unsigned char* text = sqlite3_column_text(_stmt, index);
        if (!text)
            return {};
        return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(_stmt, index)));
    }

private:
    sqlite3_stmt* _stmt;
};

} // namespace

struct SqlitePrefStore::Impl {
    std::filesystem::path file;
    std::filesystem::path movedAside;
    Salvage salvage;
    Sync sync = Sync::Full;
    bool readOnly = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* dataVersion = nullptr;

    // Entries as last read or written here (nothing: known to be absent).
    // Another process's commit empties it, noticed within RECHECK_INTERVAL.
    std::unordered_map<std::string, std::optional<std::string>, StringHash, std::equal_to<>> cache;
    int64_t cachedVersion = -1;
    std::chrono::steady_clock::time_point checkedAt;

    // Writes not on disk yet (nothing: a removal): a batch being gathered, or
    // writes another process's lock held back. Reads see them first.
    std::map<std::string, std::optional<std::string>, std::less<>> pending;
    bool inBatch = false;
    bool toldLockedOut = false;

    ~Impl()
    {
        if (db && !pending.empty() && !readOnly) {
            sqlite3_busy_timeout(db, SLOW_BUSY_TIMEOUT_MS);
            inBatch = false;
            if (!Flush())
                LogError("Close", std::to_string(pending.size()) + " writes held back by another process's lock on " +
                                      file.string() + " could not be saved");
        }
        Close();
    }

    [[nodiscard]] const std::optional<std::string>* Pending(std::string_view key) const
    {
        auto it = pending.find(key);
        return it == pending.end() ? nullptr : &it->second;
    }

    void TellLockedOut()
    {
        if (toldLockedOut)
            return;
        toldLockedOut = true;
        Log::Write(LogPriority::Warning, "[SqlitePrefStore] another process holds the write lock of " + file.string() +
                                             "; writes wait in memory and are tried again every frame");
    }

    // Puts every pending write in one transaction; false (all kept pending)
    // when the lock is still held elsewhere or the file refuses them.
    bool Flush()
    {
        if (pending.empty())
            return true;
        int rc = Exec(db, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) {
            for (const auto& [key, value] : pending) {
                const std::string_view text = value ? std::string_view(*value) : std::string_view();
                rc = Step(value ? set : remove, key, value ? &text : nullptr);
                if (rc != SQLITE_DONE)
                    break;
                rc = SQLITE_OK;
            }
            if (rc == SQLITE_OK)
                rc = Exec(db, "COMMIT");
            if (rc != SQLITE_OK)
                Exec(db, "ROLLBACK");
        }
        if (rc != SQLITE_OK) {
            if (IsLockedOut(rc))
                TellLockedOut();
            else
                LogError("SetString", "cannot save " + std::to_string(pending.size()) + " entries: " + DescribeError(db, rc));
            return false;
        }
        if (toldLockedOut)
            Log::Write(LogPriority::Info, "[SqlitePrefStore] the writes held back are saved");
        pending.clear();
        return true;
    }

    int Step(sqlite3_stmt* stmt, std::string_view key, const std::string_view* value)
    {
        StatementUse use(stmt);
        use.Bind(1, key);
        if (value)
            use.Bind(2, *value);
        return use.Step();
    }

    // One entry written or removed (nothing); true when it is on disk.
    bool Put(std::string_view method, std::string_view key, std::optional<std::string> value)
    {
        Revalidate();
        if (inBatch || !pending.empty()) {
            // After the writes already waiting, never before them.
            auto it = pending.find(key);
            if (it == pending.end())
                pending.emplace(std::string(key), std::move(value));
            else
                it->second = std::move(value);
            Forget(key);
            return inBatch || Flush();
        }
        const std::string_view text = value ? std::string_view(*value) : std::string_view();
        const int rc = Step(value ? set : remove, key, value ? &text : nullptr);
        if (rc == SQLITE_DONE) {
            Remember(key, std::move(value));
            return true;
        }
        Forget(key);
        if (IsLockedOut(rc) && !readOnly) {
            pending.emplace(std::string(key), std::move(value));
            TellLockedOut();
            return false;
        }
        LogError(method, "cannot save " + std::string(key) + ": " + DescribeError(db, rc));
        return false;
    }

    // A read costs two lock calls on the shared index besides the lookup, several
    // microseconds in all; the shot input reads a setting every frame.
    void Revalidate()
    {
        const auto now = std::chrono::steady_clock::now();
        if (cachedVersion >= 0 && now - checkedAt < RECHECK_INTERVAL)
            return;
        checkedAt = now;
        StatementUse use(dataVersion);
        int64_t version = -1;
        if (use.Step() == SQLITE_ROW)
            version = sqlite3_column_int64(dataVersion, 0);
        if (version < 0 || version != cachedVersion)
            cache.clear();
        cachedVersion = version;
    }

    void Remember(std::string_view key, std::optional<std::string> value)
    {
        auto it = cache.find(key);
        if (it == cache.end())
            cache.emplace(std::string(key), std::move(value));
        else
            it->second = std::move(value);
    }

    void Forget(std::string_view key)
    {
        auto it = cache.find(key);
        if (it != cache.end())
            cache.erase(it);
    }

    void Close() noexcept
    {
        for (sqlite3_stmt** stmt : {&get, &set, &has, &remove, &removeAll, &keys, &dataVersion}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        if (db)
            sqlite3_close(db);
        db = nullptr;
    }

    // Opens the file and readies it; an SQLite result code, with `error` filled on failure.
    // Read-only: the entries are served and every write is refused; a log
    // left by a killed writer is read when it can be, else the file alone.
    int TryOpen(std::string& error)
    {
        int rc = SQLITE_OK;
        if (!readOnly) {
            rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        } else {
            const std::string uri = "file:" + file.string();
            rc = sqlite3_open_v2((uri + "?mode=ro").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            if (rc == SQLITE_OK && Exec(db, "SELECT count(*) FROM sqlite_master") != SQLITE_OK) {
                Close();
                rc = sqlite3_open_v2((uri + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                     nullptr);
            }
        }
        if (rc != SQLITE_OK)
            return Fail(rc, error);
        sqlite3_extended_result_codes(db, 1);
        // Opening may wait longer than a write: it happens once, before the first frame.
        sqlite3_busy_timeout(db, SLOW_BUSY_TIMEOUT_MS);

        // Checked before the file is switched to the log, so a file that is
        // then moved aside is left exactly as it was found.
        std::string check;
        rc = Exec(db, "PRAGMA quick_check", [&](std::string_view value) {
            if (check.empty())
                check = value;
        });
        if (rc != SQLITE_OK)
            return Fail(rc, error);
        if (check != "ok") {
            error = "integrity check: " + check;
            Close();
            return SQLITE_CORRUPT;
        }
        if (!readOnly && (rc = Exec(db, kSchema)) != SQLITE_OK)
            return Fail(rc, error);

        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&get, "SELECT value FROM entries WHERE key = ?1"},
            {&set, "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
            {&has, "SELECT 1 FROM entries WHERE key = ?1"},
            {&remove, "DELETE FROM entries WHERE key = ?1"},
            {&removeAll, "DELETE FROM entries"},
            {&keys, "SELECT key FROM entries ORDER BY key"},
            {&dataVersion, "PRAGMA data_version"},
        };
        for (const auto& [stmt, sql] : statements) {
            rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK)
                return Fail(rc, error);
        }

        if (readOnly)
            return SQLITE_OK;
        std::string mode;
        rc = Exec(db, "PRAGMA journal_mode=WAL", [&](std::string_view value) { mode = value; });
        if (rc != SQLITE_OK)
            return Fail(rc, error);
        if (mode != "wal") {
            error = "journal mode stays '" + mode + "'";
            Close();
            return SQLITE_CANTOPEN;
        }
        const char* syncPragma = sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
        if ((rc = Exec(db, syncPragma)) != SQLITE_OK)
            return Fail(rc, error);
        // The log is copied into the file every LOG_PAGES commits of a page.
        const std::string checkpoint = "PRAGMA wal_autocheckpoint=" + std::to_string(LOG_PAGES);
        if ((rc = Exec(db, checkpoint.c_str())) != SQLITE_OK)
            return Fail(rc, error);
        ExtendLog();
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        return SQLITE_OK;
    }

    // Lengthens the log with zeros to what LOG_PAGES one-page commits take,
    // under the write lock, so no other writer appends meanwhile. A log that
    // cannot be lengthened only costs speed. (The browser's files live in
    // memory: nothing to gain there.)
    void ExtendLog()
    {
#if !defined(__EMSCRIPTEN__)
        int pageSize = 0;
        Exec(db, "PRAGMA page_size", [&](std::string_view value) { pageSize = std::atoi(std::string(value).c_str()); });
        if (pageSize <= 0 || Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK)
            return;
        // The log's header, then a frame header and a page per frame.
        const off_t wanted = 32 + off_t(LOG_PAGES) * (24 + pageSize);
        const std::string log = file.string() + "-wal";
        const int fd = ::open(log.c_str(), O_WRONLY | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size < wanted) {
            static const std::string zeros(64 * 1024, '\0');
            for (off_t at = info.st_size; at < wanted;) {
                const size_t part = size_t(std::min<off_t>(wanted - at, off_t(zeros.size())));
                const ssize_t written = ::pwrite(fd, zeros.data(), part, at);
                if (written <= 0)
                    break;
                at += written;
            }
        }
        if (fd >= 0)
            ::close(fd);
        Exec(db, "COMMIT");
#endif
    }

    int Fail(int rc, std::string& error)
    {
        error = DescribeError(db, rc);
        Close();
        return rc;
    }

    // Moves the file and its log aside; false when the file stays where it is.
    bool MoveAside()
    {
        const std::filesystem::path target = DatedAsideName(file);
        std::error_code ec;
        std::filesystem::rename(file, target, ec);
        if (ec) {
            LogError("Open", "cannot move " + file.string() + " aside: " + ec.message());
            return false;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            const std::filesystem::path side = file.string() + suffix;
            if (std::filesystem::exists(side, ec))
                std::filesystem::rename(side, target.string() + suffix, ec);
        }
        movedAside = target;
        return true;
    }
};

SqlitePrefStore::SqlitePrefStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SqlitePrefStore::~SqlitePrefStore() = default;

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::filesystem::path& folder, Sync sync)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        LogError("Open", "cannot create the data folder " + folder.string() + ": " + ec.message());
        return nullptr;
    }

    auto impl = std::make_unique<Impl>();
    impl->file = folder / FILE_NAME;
    impl->sync = sync;
    std::string error;
    int rc = impl->TryOpen(error);
    if (rc == SQLITE_OK)
        return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(std::move(impl)));

    const bool exists = std::filesystem::exists(impl->file, ec);
    if (exists && ((rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM ||
                   !CanWrite(impl->file))) {
        // A folder or file this process may not write: what was saved stays
        // readable and in place, and nothing of this run is kept.
        impl->readOnly = true;
        std::string readError;
        if (impl->TryOpen(readError) == SQLITE_OK) {
            LogError("Open", "cannot write " + impl->file.string() + " (" + error +
                                 "); opened it read-only: nothing of this run can be saved");
            return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(std::move(impl)));
        }
        impl->readOnly = false;
    }
    if (IsTransient(rc) || !exists) {
        LogError("Open", "cannot open " + impl->file.string() + ": " + error);
        return nullptr;
    }
    std::vector<std::pair<std::string, std::string>> rows;
    const Salvage salvage = ReadWhatStillReads(impl->file, rows);
    if (!impl->MoveAside()) {
        LogError("Open", "cannot open " + impl->file.string() + ": " + error);
        return nullptr;
    }
    const std::string restored = salvage.restored == 0
                                     ? std::string("started an empty store: no entry could be read back")
                                     : "started a new store with the " + std::to_string(salvage.restored) +
                                           " entries that still read (" + std::to_string(salvage.lost) + " unreadable" +
                                           (salvage.complete ? "" : ", and parts of the file could not be read") + ")";
    LogError("Open", "cannot use " + impl->file.string() + " (" + error + "); moved it to " +
                         impl->movedAside.string() + " and " + restored);

    rc = impl->TryOpen(error);
    if (rc != SQLITE_OK) {
        LogError("Open", "cannot open a new store at " + impl->file.string() + ": " + error);
        return nullptr;
    }
    impl->inBatch = true;
    for (auto& [key, value] : rows)
        impl->pending.emplace(std::move(key), std::move(value));
    impl->inBatch = false;
    if (!impl->Flush()) {
        // Still in memory and tried again; the damaged copy keeps them besides.
        LogError("Open", "the entries read back from " + impl->movedAside.string() + " are not saved yet");
    }
    impl->salvage = salvage;
    return std::unique_ptr<SqlitePrefStore>(new SqlitePrefStore(std::move(impl)));
}

std::optional<std::string> SqlitePrefStore::GetString(std::string_view key)
{
    std::optional<std::string> value;
    ReadString(key, [&](std::string_view text) { value.emplace(text); });
    return value;
}

bool SqlitePrefStore::ReadString(std::string_view key, const std::function<void(std::string_view)>& read)
{
    if (const std::optional<std::string>* waiting = _impl->Pending(key)) {
        if (!*waiting)
            return false;
        read(**waiting);
        return true;
    }
    _impl->Revalidate();
    auto it = _impl->cache.find(key);
    if (it == _impl->cache.end()) {
        StatementUse use(_impl->get);
        use.Bind(1, key);
        const int rc = use.Step();
        if (rc == SQLITE_ROW) {
            it = _impl->cache.emplace(std::string(key), use.Column(0)).first;
        } else {
            if (rc == SQLITE_DONE)
                _impl->Remember(key, std::nullopt);
            else
                LogError("GetString", std::string(key) + ": " + DescribeError(_impl->db, rc));
            return false;
        }
    }
    if (!it->second)
        return false;
    read(*it->second);
    return true;
}

bool SqlitePrefStore::SetString(std::string_view key, std::string_view value)
{
    return _impl->Put("SetString", key, std::string(value));
}

bool SqlitePrefStore::SetStringMoved(std::string_view key, std::string&& value)
{
    return _impl->Put("SetString", key, std::move(value));
}

bool SqlitePrefStore::HasKey(std::string_view key)
{
    if (const std::optional<std::string>* waiting = _impl->Pending(key))
        return waiting->has_value();
    _impl->Revalidate();
    if (auto it = _impl->cache.find(key); it != _impl->cache.end())
        return it->second.has_value();
    StatementUse use(_impl->has);
    use.Bind(1, key);
    const int rc = use.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        LogError("HasKey", std::string(key) + ": " + DescribeError(_impl->db, rc));
    return rc == SQLITE_ROW;
}

bool SqlitePrefStore::DeleteKey(std::string_view key)
{
    return _impl->Put("DeleteKey", key, std::nullopt);
}

bool SqlitePrefStore::DeleteAll()
{
    _impl->cache.clear();
    _impl->pending.clear();
    StatementUse use(_impl->removeAll);
    const int rc = use.Step();
    if (rc == SQLITE_DONE)
        return true;
    LogError("DeleteAll", DescribeError(_impl->db, rc));
    return false;
}

std::vector<std::string> SqlitePrefStore::Keys()
{
    std::set<std::string> keys;
    StatementUse use(_impl->keys);
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW)
        keys.insert(use.Column(0));
    if (rc != SQLITE_DONE)
        LogError("Keys", DescribeError(_impl->db, rc));
    for (const auto& [key, value] : _impl->pending) {
        if (value)
            keys.insert(key);
        else
            keys.erase(key);
    }
    return {keys.begin(), keys.end()};
}

void SqlitePrefStore::BeginBatch()
{
    _impl->inBatch = true;
}

bool SqlitePrefStore::CommitBatch()
{
    _impl->inBatch = false;
    if (_impl->readOnly && !_impl->pending.empty()) {
        LogError("SetString", "cannot save " + std::to_string(_impl->pending.size()) + " entries: the store is read-only");
        _impl->pending.clear();
        return false;
    }
    return _impl->Flush();
}

bool SqlitePrefStore::RetryPendingWrites()
{
    if (_impl->inBatch)
        return false;
    return _impl->Flush();
}

size_t SqlitePrefStore::PendingWriteCount() const noexcept
{
    return _impl->pending.size();
}

const std::filesystem::path& SqlitePrefStore::File() const noexcept
{
    return _impl->file;
}

const std::filesystem::path& SqlitePrefStore::MovedAsideFile() const noexcept
{
    return _impl->movedAside;
}

const SqlitePrefStore::Salvage& SqlitePrefStore::Salvaged() const noexcept
{
    return _impl->salvage;
}

std::string SqlitePrefStore::LibraryVersion()
{
    return std::string("SQLite ") + sqlite3_libversion();
}

} // namespace engine

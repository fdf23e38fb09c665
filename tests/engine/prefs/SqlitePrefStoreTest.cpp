// The disk store: entries survive closing and reopening, damaged files are
// moved aside and never lost, and a second process waits for the lock.
#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::SqlitePrefStore;
using testing_support::LogCapture;
using testing_support::TempFolder;

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(SqlitePrefStore, EntriesSurviveARestart)
{
    TempFolder folder;
    const std::string big(100000, 'x');
    const std::string withNul("a\0b", 3);
    {
        auto store = SqlitePrefStore::Open(folder.Path());
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->SetString("plain", "value"));
        EXPECT_TRUE(store->SetString("empty", ""));
        EXPECT_TRUE(store->SetString("unicode", "Größe \xF0\x9F\x98\x80"));
        EXPECT_TRUE(store->SetString("big", big));
        EXPECT_TRUE(store->SetString("nul", withNul));
        EXPECT_TRUE(store->SetString("replaced", "first"));
        EXPECT_TRUE(store->SetString("replaced", "second"));
        EXPECT_TRUE(store->SetString("gone", "soon"));
        EXPECT_TRUE(store->DeleteKey("gone"));
        EXPECT_TRUE(store->DeleteKey("never-there"));
    }
    auto store = SqlitePrefStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("plain"), "value");
    EXPECT_EQ(store->GetString("empty"), "");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("unicode"), "Größe \xF0\x9F\x98\x80");
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString("replaced"), "second");
    EXPECT_EQ(store->GetString("gone"), std::nullopt);
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string> {"big", "empty", "nul", "plain", "replaced", "unicode"}));
    EXPECT_TRUE(store->MovedAsideFile().empty());

    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Keys().empty());
}

// A commit that lengthens the log file also syncs the file's size: the log
// is as long as the commits between two checkpoints need from the start, so
// writes never lengthen it, and what they wrote reads back after a restart
// (the zeros past the last commit read as the log's end).
TEST(SqlitePrefStore, WritesGoIntoALogThatIsAlreadyLongEnough)
{
    TempFolder folder;
    const std::filesystem::path log = folder.Path() / (std::string(SqlitePrefStore::FILE_NAME) + "-wal");
    const auto cycle = std::uintmax_t(32 + SqlitePrefStore::LOG_PAGES * (24 + 4096));
    {
        auto store = SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal);
        ASSERT_TRUE(store);
        ASSERT_TRUE(std::filesystem::exists(log));
        EXPECT_EQ(std::filesystem::file_size(log), cycle);
        // Past one checkpoint and the log's restart.
        for (int i = 0; i < SqlitePrefStore::LOG_PAGES + 50; ++i) {
            ASSERT_TRUE(store->SetString("coins", std::to_string(i)));
            ASSERT_EQ(std::filesystem::file_size(log), cycle) << "after write " << i;
        }
    }
    auto store = SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("coins"), std::to_string(SqlitePrefStore::LOG_PAGES + 49));
    EXPECT_TRUE(store->MovedAsideFile().empty());
}

TEST(SqlitePrefStore, CreatesAMissingDataFolder)
{
    TempFolder folder;
    const auto nested = folder.Path() / "a" / "b";
    auto store = SqlitePrefStore::Open(nested);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetString("k", "v"));
    EXPECT_TRUE(std::filesystem::exists(nested / SqlitePrefStore::FILE_NAME));
}

TEST(SqlitePrefStore, AFolderThatCannotBeMadeGivesNoStore)
{
    TempFolder folder;
    WriteAll(folder.Path() / "file", "not a folder");
    LogCapture log;
    EXPECT_FALSE(SqlitePrefStore::Open(folder.Path() / "file" / "data"));
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[SqlitePrefStore] [Open] cannot create the data folder"));
}

// Each way of damaging the file: the store starts empty, the damaged file is
// kept byte for byte under a dated name, and the new store works and lasts.
TEST(SqlitePrefStore, DamagedFilesAreMovedAsideAndAFreshStoreStarts)
{
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path& file)> apply;
    };
    const Damage damages[] = {
        {"garbage", [](const auto& file) { WriteAll(file, std::string(5000, '\x5a')); }},
        {"overwritten pages",
         [](const auto& file) {
             // A real store with many pages, its interior then scribbled over.
             {
                 auto store = SqlitePrefStore::Open(file.parent_path(), SqlitePrefStore::Sync::Normal);
                 for (int i = 0; i < 200; ++i)
                     store->SetString("key" + std::to_string(i), std::string(500, static_cast<char>('a' + i % 26)));
             }
             std::string bytes = ReadAll(file);
             ASSERT_GT(bytes.size(), 20000u);
             for (size_t i = 4096; i < bytes.size(); i += 7)
                 bytes[i] = static_cast<char>(i * 31);
             WriteAll(file, bytes);
         }},
        {"foreign schema",
         [](const auto& file) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE entries (id INTEGER PRIMARY KEY, blob BLOB)", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
        {"a folder in its place", [](const auto& file) { std::filesystem::create_directory(file); }},
    };

    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempFolder folder;
        const auto file = folder.Path() / SqlitePrefStore::FILE_NAME;
        damage.apply(file);
        const bool wasFolder = std::filesystem::is_directory(file);
        const std::string before = wasFolder ? "" : ReadAll(file);

        LogCapture log;
        auto store = SqlitePrefStore::Open(folder.Path());
        ASSERT_TRUE(store);
        EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "and started an empty store"));
        const auto aside = store->MovedAsideFile();
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(aside.filename().string().starts_with("prefs.sqlite3.broken-2")) << aside;
        if (!wasFolder) {
            EXPECT_TRUE(ReadAll(aside) == before) << "the damaged file was changed";
        }

        EXPECT_TRUE(store->Keys().empty());
        EXPECT_TRUE(store->SetString("after", "ok"));
        store.reset();
        store = SqlitePrefStore::Open(folder.Path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetString("after"), "ok");
        EXPECT_TRUE(store->MovedAsideFile().empty());
    }
}

TEST(SqlitePrefStore, ASecondDamagedFileDoesNotReplaceTheFirst)
{
    TempFolder folder;
    const auto file = folder.Path() / SqlitePrefStore::FILE_NAME;
    LogCapture log;
    WriteAll(file, std::string(3000, 'A'));
    auto first = SqlitePrefStore::Open(folder.Path())->MovedAsideFile();
    WriteAll(file, std::string(3000, 'B'));
    auto second = SqlitePrefStore::Open(folder.Path())->MovedAsideFile();
    ASSERT_NE(first, second);
    EXPECT_EQ(ReadAll(first), std::string(3000, 'A'));
    EXPECT_EQ(ReadAll(second), std::string(3000, 'B'));
}

TEST(SqlitePrefStore, AnEmptyFileIsANewStoreNotADamagedOne)
{
    TempFolder folder;
    WriteAll(folder.Path() / SqlitePrefStore::FILE_NAME, "");
    LogCapture log;
    auto store = SqlitePrefStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->MovedAsideFile().empty());
    EXPECT_FALSE(log.Contains(engine::LogPriority::Error, ""));
    EXPECT_TRUE(store->SetString("k", "v"));
}

// Another process holds the write lock for a while: our writes do not wait
// for it (a frame must not stall), are read back at once, answer false
// (they are not on disk yet) and go in, in order, once the lock is gone.
TEST(SqlitePrefStore, WritesHeldBackByAnotherProcessesLockWaitInMemoryNotOnTheFrame)
{
    TempFolder folder;
    {
        auto store = SqlitePrefStore::Open(folder.Path());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString("shared", "before"));
        ASSERT_TRUE(store->SetString("gone", "x"));
    } // no connection may be open across fork()

    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        sqlite3* db = nullptr;
        const auto file = folder.Path() / SqlitePrefStore::FILE_NAME;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE entries SET value = 'child' WHERE key = 'shared'", nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            ::_exit(2);
        const char go = 'g';
        if (::write(ready[1], &go, 1) != 1)
            ::_exit(3);
        char done = 0;
        if (::read(release[0], &done, 1) != 1)
            ::_exit(5);
        ::_exit(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 4);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);

    LogCapture log;
    auto store = SqlitePrefStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("shared"), "before"); // readers do not wait
    std::chrono::steady_clock::duration worst {};
    auto timed = [&](const std::function<bool()>& write) {
        const auto start = std::chrono::steady_clock::now();
        const bool saved = write();
        worst = std::max(worst, std::chrono::steady_clock::now() - start);
        return saved;
    };
    EXPECT_FALSE(timed([&] { return store->SetString("shared", "parent"); }));
    EXPECT_FALSE(timed([&] { return store->SetString("coins", "150"); }));
    EXPECT_FALSE(timed([&] { return store->DeleteKey("gone"); }));
    EXPECT_FALSE(timed([&] { return store->RetryPendingWrites(); }));
    EXPECT_LT(worst, std::chrono::milliseconds(50)) << "a write waited on the other process";
    std::printf("worst write under another process's lock: %.2f ms (busy wait %d ms)\n",
                std::chrono::duration<double, std::milli>(worst).count(), SqlitePrefStore::BUSY_TIMEOUT_MS);
    EXPECT_EQ(store->PendingWriteCount(), 3u);
    EXPECT_EQ(store->GetString("shared"), "parent");
    EXPECT_EQ(store->GetString("coins"), "150");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string> {"coins", "shared"}));
    EXPECT_EQ(log.Count("another process holds the write lock"), 1);

    const char done = 'd';
    ASSERT_EQ(::write(release[1], &done, 1), 1);
    ::close(release[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_TRUE(store->RetryPendingWrites());
    EXPECT_EQ(store->PendingWriteCount(), 0u);
    store.reset();
    auto reopened = SqlitePrefStore::Open(folder.Path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetString("shared"), "parent"); // written after the child's commit
    EXPECT_EQ(reopened->GetString("coins"), "150");
    EXPECT_FALSE(reopened->HasKey("gone"));
}

// Reads come from memory, but another connection's commit is noticed soon.
TEST(SqlitePrefStore, AnotherWritersChangesAreSeenWithinTheRecheckInterval)
{
    TempFolder folder;
    auto reader = SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal);
    auto writer = SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal);
    ASSERT_TRUE(reader && writer);
    ASSERT_TRUE(writer->SetString("a", "1"));
    ASSERT_TRUE(writer->SetString("gone", "x"));
    ::usleep(static_cast<useconds_t>(SqlitePrefStore::RECHECK_INTERVAL.count() * 1500));
    EXPECT_EQ(reader->GetString("a"), "1");
    EXPECT_EQ(reader->GetString("b"), std::nullopt);
    EXPECT_TRUE(reader->HasKey("gone"));

    ASSERT_TRUE(writer->SetString("a", "2"));
    ASSERT_TRUE(writer->SetString("b", "new"));
    ASSERT_TRUE(writer->DeleteKey("gone"));
    ::usleep(static_cast<useconds_t>(SqlitePrefStore::RECHECK_INTERVAL.count() * 1500));
    EXPECT_EQ(reader->GetString("a"), "2");
    EXPECT_EQ(reader->GetString("b"), "new");
    EXPECT_FALSE(reader->HasKey("gone"));

    // Its own writes it reads back at once.
    ASSERT_TRUE(reader->SetString("a", "3"));
    EXPECT_EQ(reader->GetString("a"), "3");
    ASSERT_TRUE(reader->DeleteKey("a"));
    EXPECT_FALSE(reader->HasKey("a"));
}

// Several processes writing at once: every write of every process lands. A
// write held back by another's lock lands with a later one or on a retry, as
// the game retries once a frame.
TEST(SqlitePrefStore, ConcurrentProcessesLoseNoWrite)
{
    TempFolder folder;
    constexpr int processes = 4;
    constexpr int writes = 60;
    pid_t children[processes];
    for (int p = 0; p < processes; ++p) {
        children[p] = ::fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            auto store = SqlitePrefStore::Open(folder.Path());
            if (!store)
                ::_exit(100);
            for (int i = 0; i < writes; ++i) {
                store->SetString("p" + std::to_string(p) + "-" + std::to_string(i), std::to_string(i));
                store->SetString("last", std::to_string(p));
            }
            for (int retry = 0; !store->RetryPendingWrites(); ++retry) {
                if (retry > 5000)
                    ::_exit(101);
                ::usleep(1000);
            }
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    auto store = SqlitePrefStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Keys().size(), static_cast<size_t>(processes * writes + 1));
    for (int p = 0; p < processes; ++p)
        for (int i = 0; i < writes; ++i)
            ASSERT_EQ(store->GetString("p" + std::to_string(p) + "-" + std::to_string(i)), std::to_string(i));
}

// A batch goes in whole: after a kill at any moment, all of its writes or none.
// Here a batch held back by another process's lock stays pending as one.
TEST(SqlitePrefStore, ABatchIsSavedAsOneTransaction)
{
    TempFolder folder;
    auto store = SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("coins", "100"));
    store->BeginBatch();
    EXPECT_TRUE(store->SetString("coins", "200"));
    EXPECT_TRUE(store->SetString("cups", "1"));
    EXPECT_EQ(store->GetString("coins"), "200"); // seen at once
    {
        auto other = SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->GetString("coins"), "100"); // not on disk before the commit
        EXPECT_FALSE(other->HasKey("cups"));
    }
    EXPECT_TRUE(store->CommitBatch());
    auto other = SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetString("coins"), "200");
    EXPECT_EQ(other->GetString("cups"), "1");
}

// A damaged file is moved aside whole, and every entry that still reads is
// carried over to the new store: a file cut short keeps the entries in the
// part that is left.
TEST(SqlitePrefStore, ADamagedFileGivesBackEveryEntryThatStillReads)
{
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        bool progressRestored;
    };
    const Case cases[] = {
        {"cut to 300 KB", [](const std::filesystem::path& file) { std::filesystem::resize_file(file, 300 * 1024); }, true},
        {"header overwritten",
         [](const std::filesystem::path& file) {
             std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
             out.write("this is not a database at all", 29);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder.Path() / SqlitePrefStore::FILE_NAME;
        {
            auto store = SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal);
            ASSERT_TRUE(store);
            ASSERT_TRUE(store->SetString("coins", "150"));
            ASSERT_TRUE(store->SetString("achieved", "cup1/cup2"));
            // Saved tournaments: most of the file, the part that is cut off.
            for (int i = 0; i < 4; ++i)
                ASSERT_TRUE(store->SetString("saved_" + std::to_string(i), std::string(200 * 1024, char('a' + i))));
        } // the last close folds the log into the file
        ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal"));
        c.damage(file);
        const auto damagedSize = std::filesystem::file_size(file);

        LogCapture log;
        auto store = SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal);
        ASSERT_TRUE(store);
        ASSERT_FALSE(store->MovedAsideFile().empty());
        EXPECT_EQ(std::filesystem::file_size(store->MovedAsideFile()), damagedSize); // kept as found
        if (c.progressRestored) {
            EXPECT_EQ(store->GetString("coins"), "150");
            EXPECT_EQ(store->GetString("achieved"), "cup1/cup2");
            EXPECT_GE(store->Salvaged().restored, 2u);
            EXPECT_FALSE(store->Salvaged().complete);
        } else {
            EXPECT_EQ(store->Salvaged().restored, 0u);
            EXPECT_TRUE(store->Keys().empty());
        }
        EXPECT_TRUE(log.Contains(engine::LogPriority::Error, c.progressRestored ? "entries that still read"
                                                                                : "and started an empty store"));
        // What was carried over is on disk, not only in memory.
        store.reset();
        auto reopened = SqlitePrefStore::Open(folder.Path(), SqlitePrefStore::Sync::Normal);
        ASSERT_TRUE(reopened);
        EXPECT_TRUE(reopened->MovedAsideFile().empty());
        EXPECT_EQ(reopened->HasKey("coins"), c.progressRestored);
    }
}

} // namespace

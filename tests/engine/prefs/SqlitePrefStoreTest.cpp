// The disk store: entries survive closing and reopening, damaged files are
// moved aside and never lost, and a second process waits for the lock.
#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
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

// Another process holds the write lock for a while: our write waits for it
// and then goes through instead of failing.
TEST(SqlitePrefStore, AWriterWaitsForAnotherProcessHoldingTheLock)
{
    TempFolder folder;
    {
        auto store = SqlitePrefStore::Open(folder.Path());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString("shared", "before"));
    } // no connection may be open across fork()

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    constexpr int holdMs = 400;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        sqlite3* db = nullptr;
        const auto file = folder.Path() / SqlitePrefStore::FILE_NAME;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "BEGIN IMMEDIATE; UPDATE entries SET value = 'child' WHERE key = 'shared'", nullptr,
                         nullptr, nullptr) != SQLITE_OK)
            ::_exit(2);
        const char go = 'g';
        if (::write(ready[1], &go, 1) != 1)
            ::_exit(3);
        ::usleep(holdMs * 1000);
        ::_exit(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 4);
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);

    auto store = SqlitePrefStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("shared"), "before"); // readers do not wait
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(store->SetString("shared", "parent"));
    const auto waited = std::chrono::steady_clock::now() - start;

    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GE(waited, std::chrono::milliseconds(holdMs / 2));
    EXPECT_EQ(store->GetString("shared"), "parent"); // written after the child's commit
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

// Several processes writing at once: every write of every process lands.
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
            int failures = store ? 0 : 100;
            for (int i = 0; store && i < writes; ++i) {
                failures += store->SetString("p" + std::to_string(p) + "-" + std::to_string(i), std::to_string(i)) ? 0 : 1;
                failures += store->SetString("last", std::to_string(p)) ? 0 : 1;
            }
            ::_exit(failures > 100 ? 100 : failures);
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

} // namespace

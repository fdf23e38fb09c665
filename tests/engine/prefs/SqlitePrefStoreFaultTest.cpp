// The disk store when the disk will not take writes: a data folder the
// process may not write still serves what was saved (read-only, nothing
// moved aside), and a full disk refuses writes with a log line while the
// entries already there stay. Each case runs in a child process, which
// (when run as root, who may write anywhere) drops to an unprivileged user
// or lowers its own file size limit.
#include "engine/prefs/SqlitePrefStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::SqlitePrefStore;
using testing_support::LogCapture;
using testing_support::TempFolder;
namespace fs = std::filesystem;

constexpr unsigned NOBODY = 65534;

void SetReadOnly(const fs::path& folder, bool readOnly)
{
    for (const auto& entry : fs::directory_iterator(folder))
        ::chmod(entry.path().c_str(), readOnly ? 0444 : 0644);
    ::chmod(folder.c_str(), readOnly ? 0555 : 0755);
}

void Saved(const fs::path& folder)
{
    auto store = SqlitePrefStore::Open(folder, SqlitePrefStore::Sync::Normal);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("coins", "120"));
    ASSERT_TRUE(store->SetString("cup", std::string(20000, 'c')));
}

// The child's checks: exit code 0 when all held, else the number of the one that failed.
int ReadOnlyChecks(const fs::path& folder)
{
    if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
        return 1;
    LogCapture log;
    auto store = SqlitePrefStore::Open(folder);
    if (!store)
        return 2;
    if (store->GetString("coins") != "120" || store->GetString("cup") != std::string(20000, 'c'))
        return 3;
    if (store->SetString("coins", "200") || store->DeleteKey("cup"))
        return 4;
    if (store->GetString("coins") != "120" || !store->HasKey("cup"))
        return 5;
    if (!log.Contains(engine::LogPriority::Error, "opened it read-only: nothing of this run can be saved"))
        return 6;
    if (!log.Contains(engine::LogPriority::Error, "cannot save coins"))
        return 7;
    if (!store->MovedAsideFile().empty())
        return 8;
    return 0;
}

TEST(SqlitePrefStoreFaultTest, AReadOnlyDataFolderIsReadAndNeverMovedAside)
{
    TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(Saved(folder.Path()));
    SetReadOnly(folder.Path(), true);
    EXPECT_EXIT(std::_Exit(ReadOnlyChecks(folder.Path())), ::testing::ExitedWithCode(0), "");
    SetReadOnly(folder.Path(), false);

    auto store = SqlitePrefStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->MovedAsideFile().empty());
    EXPECT_EQ(store->GetString("coins"), "120");
}

// Only the file is read-only, the folder is not: the same, and the file is
// not taken for a damaged one and moved out of the way.
TEST(SqlitePrefStoreFaultTest, AReadOnlyStoreFileInAWritableFolderIsReadInPlace)
{
    TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(Saved(folder.Path()));
    ::chmod((folder.Path() / SqlitePrefStore::FILE_NAME).c_str(), 0444);
    ::chmod(folder.Path().c_str(), 0777);
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0))
                std::_Exit(1);
            auto store = SqlitePrefStore::Open(folder.Path());
            const bool ok = store && store->MovedAsideFile().empty() && store->GetString("coins") == "120"
                && !store->SetString("coins", "200");
            std::_Exit(ok ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_TRUE(fs::exists(folder.Path() / SqlitePrefStore::FILE_NAME));
}

int FullDiskChecks(const fs::path& folder)
{
    auto store = SqlitePrefStore::Open(folder, SqlitePrefStore::Sync::Normal);
    if (!store)
        return 1;
    uintmax_t largest = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        largest = std::max(largest, entry.file_size());
    // Every file of the store may grow by a few pages, no more.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = largest + 8192;
    rlimit fsize {limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0)
        return 2;
    LogCapture log;
    bool refused = false;
    for (int i = 0; i < 20 && !refused; ++i)
        refused = !store->SetString("cup", std::string(50000, static_cast<char>('d' + i)));
    if (!refused)
        return 3;
    if (!log.Contains(engine::LogPriority::Error, "cannot save cup"))
        return 4;
    if (store->GetString("coins") != "120")
        return 5;
    return 0;
}

TEST(SqlitePrefStoreFaultTest, AFullDiskRefusesWritesAndKeepsWhatWasThere)
{
    TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(Saved(folder.Path()));
    EXPECT_EXIT(std::_Exit(FullDiskChecks(folder.Path())), ::testing::ExitedWithCode(0), "");

    auto store = SqlitePrefStore::Open(folder.Path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->MovedAsideFile().empty());
    EXPECT_EQ(store->GetString("coins"), "120");
    const auto cup = store->GetString("cup");
    ASSERT_TRUE(cup);
    // The first value or one written whole before the disk filled, never a torn one.
    EXPECT_TRUE(cup->size() == 20000u || cup->size() == 50000u) << cup->size();
    EXPECT_EQ(cup->find_first_not_of(cup->front()), std::string::npos);
}

} // namespace

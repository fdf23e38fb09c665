// The data folder turns against the game: it becomes read-only, or the disk
// fills up. Either way the game plays on to the end, logs that it cannot
// save, and what was saved before is still there, readable, afterwards.
#include "robustness/AutoplayRun.h"
#include "robustness/StoreSnapshot.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono;
using robustness::AutoplayOptions;
using robustness::AutoplayRun;
using robustness::StoreSnapshot;
namespace fs = std::filesystem;

// A seed whose runs play cups: a whole league takes long in a sanitizer build.
constexpr int CUP_SEED = 5;

class StorageFaultTest : public ::testing::Test {
protected:
    // Plays until the game has saved a tournament, then kills it: a folder
    // with progress in it.
    void PlayUntilSaved()
    {
        // Killed as soon as it logs a save; a tournament may end (and drop
        // its save) in less time than that takes, so a few tries.
        for (int attempt = 0; attempt < 5; ++attempt) {
            AutoplayRun run(_data.Path(), AutoplayOptions::Playing(1000).Seed(CUP_SEED + attempt));
            const auto start = steady_clock::now();
            while (run.Log().find("[Save] Id=") == std::string::npos && steady_clock::now() - start < seconds(60))
                std::this_thread::sleep_for(milliseconds(1));
            run.Kill();
            _before = StoreSnapshot::Read(_data.Path());
            ASSERT_EQ(_before.Problems(), "");
            if (!_before.Saves.empty())
                return;
        }
        FAIL() << "no tournament save stayed in the store";
    }

    // Every save there before is there now and can still be played on, and
    // nothing the player had is less.
    void ExpectNothingLost(const StoreSnapshot& after)
    {
        EXPECT_EQ(after.Problems(), "");
        EXPECT_GE(after.Coins, _before.Coins);
        EXPECT_GE(after.Cups, _before.Cups);
        for (const auto& save : _before.Saves) {
            auto it = std::find_if(after.Saves.begin(), after.Saves.end(),
                                   [&](const robustness::SavedTournament& s) { return s.Key == save.Key; });
            EXPECT_TRUE(it != after.Saves.end() && it->Readable) << save.Key << " was lost";
        }
    }

    testing_support::TempFolder _data;
    StoreSnapshot _before;
};

// Read-only for whoever runs the game: as root (who writes anyway) the game
// runs as an unprivileged user who owns nothing there.
void MakeReadOnly(const fs::path& dir, bool readOnly)
{
    for (const auto& entry : fs::directory_iterator(dir))
        ::chmod(entry.path().c_str(), readOnly ? 0444 : 0644);
    ::chmod(dir.c_str(), readOnly ? 0555 : 0755);
}

TEST_F(StorageFaultTest, ReadOnlyDataFolderTheGamePlaysOnAndKeepsTheSavedProgress)
{
    ASSERT_NO_FATAL_FAILURE(PlayUntilSaved());
    MakeReadOnly(_data.Path(), true);

    AutoplayRun run(_data.Path(), AutoplayOptions::Playing(1).Seed(CUP_SEED).AsOtherUser());
    const auto status = run.Wait(seconds(300));
    MakeReadOnly(_data.Path(), false);

    ASSERT_TRUE(status.has_value()) << "the game did not finish its tournament";
    EXPECT_EQ(*status, 0) << run.Log().substr(0, 4000);
    EXPECT_EQ(run.Lines().size(), 1u) << run.Output();
    EXPECT_NE(run.Log().find("cannot save"), std::string::npos) << run.Log().substr(0, 4000);
    ExpectNothingLost(StoreSnapshot::Read(_data.Path()));
}

TEST_F(StorageFaultTest, FullDiskTheGamePlaysOnAndKeepsTheSavedProgress)
{
    ASSERT_NO_FATAL_FAILURE(PlayUntilSaved());
    // No file may reach past 32 KB: room for a few small writes to the
    // store's log, then the disk is full for every file.
    AutoplayRun run(_data.Path(), AutoplayOptions::Playing(1).Seed(CUP_SEED).FileLimit(32 * 1024));
    const auto status = run.Wait(seconds(300));

    ASSERT_TRUE(status.has_value()) << "the game did not finish its tournament";
    EXPECT_EQ(*status, 0) << run.Log().substr(0, 4000);
    EXPECT_EQ(run.Lines().size(), 1u) << run.Output();
    EXPECT_NE(run.Log().find("cannot save"), std::string::npos) << run.Log().substr(0, 4000);
    ExpectNothingLost(StoreSnapshot::Read(_data.Path()));
}

} // namespace

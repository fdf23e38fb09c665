// The static front: which store serves, and swapping stores for tests.
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::PlayerPrefs;
using testing_support::TempFolder;

// PlayerPrefs is static, so a store left open by one test would be seen by the next; closing it
// after each test keeps them independent.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(PlayerPrefsTest, AMemoryStoreServesUntilOneIsOpened)
{
    // Starts from the closed state, whatever ran before in this process.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_TRUE(PlayerPrefs::SetString("k", "v"));
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
    // An empty folder path is how a caller can tell that memory is serving.
    EXPECT_TRUE(PlayerPrefs::Folder().empty());
}

TEST_F(PlayerPrefsTest, OpenedStoreKeepsEntriesAcrossReopening)
{
    TempFolder folder;
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    EXPECT_EQ(PlayerPrefs::Folder(), folder.Path());
    // A missing key gives the caller's fallback, while TryGetString reports the absence itself.
    EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(PlayerPrefs::TryGetString("missing"), std::nullopt);
    PlayerPrefs::SetString("coins", "250");
    // Written and then deleted, so that the reopened store shows the deletion lasted as well as
    // the write.
    PlayerPrefs::SetString("temp", "x");
    PlayerPrefs::DeleteKey("temp");

    // Closing first means the values read below come from the folder, not from the store that was
    // just in use.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    EXPECT_EQ(PlayerPrefs::GetString("coins"), "250");
    EXPECT_FALSE(PlayerPrefs::HasKey("temp"));
    EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string> {"coins"});
}

TEST_F(PlayerPrefsTest, UseSwapsTheStoreAndHandsBackThePreviousOne)
{
    TempFolder folder;
    ASSERT_TRUE(PlayerPrefs::Open(folder.Path()));
    PlayerPrefs::SetString("disk", "1");

    // The caller now owns the disk store, which stays alive but out of service while memory takes
    // its place.
    auto disk = PlayerPrefs::Use(std::make_unique<engine::MemoryPrefStore>());
    EXPECT_FALSE(PlayerPrefs::HasKey("disk"));
    EXPECT_TRUE(PlayerPrefs::Folder().empty());
    PlayerPrefs::SetString("memory", "1");

    // The memory store is handed back here and dropped at once, and its "memory" entry goes with
    // it.
    PlayerPrefs::Use(std::move(disk));
    EXPECT_TRUE(PlayerPrefs::HasKey("disk"));
    EXPECT_FALSE(PlayerPrefs::HasKey("memory"));
    EXPECT_EQ(PlayerPrefs::Folder(), folder.Path());

    // Replaces the disk store with an empty memory one, so "disk" is no longer listed.
    PlayerPrefs::UseInMemory();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerPrefsTest, AFolderThatCannotHoldAStoreFallsBackToMemory)
{
    TempFolder folder;
    // A regular file stands where the folder should be. This fails for root as well, which taking
    // away permissions would not.
    std::ofstream(folder.Path() / "file") << "x";
    testing_support::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(folder.Path() / "file"));
    EXPECT_TRUE(log.Contains(engine::LogPriority::Error, "[PlayerPrefs] [Open] No store in"));
    // Open returned false, yet writes and reads must go on working for the rest of the run.
    EXPECT_TRUE(PlayerPrefs::SetString("k", "v"));
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
}

} // namespace

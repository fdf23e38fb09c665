// Start-up opens the store in the data folder and takes the settings file
// there; a store it finds damaged leaves a note for the player.
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/AppSettings.h"
#include "persistence/StoreDamageNotice.h"
#include "persistence/StoreStartup.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "tournaments/TournamentPrefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

TEST(StoreStartup, OpensTheStoreAndTheSettingsOfTheDataFolder)
{
    testing_support::TempFolder folder;
    const auto data = folder.Path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / App::AppSettings::FILE_NAME) << R"({"privacy_url": "https://privacy.example/"})";
    const App::AppSettings saved = App::AppSettings::Current();
    auto previous = engine::PlayerPrefs::Use(nullptr);

    EXPECT_EQ(App::StoreStartup::Open(data.string()), data);
    EXPECT_EQ(engine::PlayerPrefs::Folder(), data);
    EXPECT_TRUE(std::filesystem::exists(data / engine::SqlitePrefStore::FILE_NAME));
    EXPECT_EQ(App::AppSettings::Current().privacyUrl, "https://privacy.example/");

    // A folder that cannot hold a store: the run goes on in memory.
    std::ofstream(folder.Path() / "file") << "x";
    testing_support::LogCapture log;
    EXPECT_TRUE(App::StoreStartup::Open((folder.Path() / "file").string()).empty());
    EXPECT_TRUE(engine::PlayerPrefs::SetString("k", "v"));

    engine::PlayerPrefs::Use(std::move(previous));
    App::AppSettings::Install(saved);
}

// The note says whether progress came back, and it stays until the message
// has been shown: a game stopped before then still tells it at the next start.
TEST(StoreStartup, ADamagedStoreLeavesANoteForThePlayerUntilItIsShown)
{
    using App::StoreDamageNotice;
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        StoreDamageNotice::Kind note;
        int32_t coins;
    };
    const Case cases[] = {
        {"sound", [](const std::filesystem::path&) {}, StoreDamageNotice::Kind::None, 150},
        {"the end cut off",
         [](const std::filesystem::path& file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) - 150 * 1024);
         },
         StoreDamageNotice::Kind::Restored, 150},
        {"header overwritten",
         [](const std::filesystem::path& file) {
             std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
             out.write("this is not a database at all", 29);
         },
         StoreDamageNotice::Kind::Lost, 0},
    };
    const App::AppSettings saved = App::AppSettings::Current();
    auto previous = engine::PlayerPrefs::Use(nullptr);
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        const auto data = folder.Path() / "data";
        ASSERT_TRUE(engine::PlayerPrefs::Open(data, engine::SqlitePrefStore::Sync::Normal));
        App::Single::TournamentPrefs::SetCoin(150);
        // Saved tournaments: most of the file, the part a cut takes off.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(engine::PlayerPrefs::SetString("saved_" + std::to_string(i), std::string(200 * 1024, 'a')));
        engine::PlayerPrefs::Close();
        c.damage(data / engine::SqlitePrefStore::FILE_NAME);

        ASSERT_EQ(App::StoreStartup::Open(data.string()), data);
        EXPECT_EQ(StoreDamageNotice::Pending(), c.note);
        EXPECT_EQ(App::Single::TournamentPrefs::Coin(), c.coins);
        engine::PlayerPrefs::Close(); // stopped before the home screen
        ASSERT_EQ(App::StoreStartup::Open(data.string()), data);
        EXPECT_EQ(StoreDamageNotice::Pending(), c.note);
        StoreDamageNotice::Forget();
        EXPECT_EQ(StoreDamageNotice::Pending(), StoreDamageNotice::Kind::None);
        engine::PlayerPrefs::Close();
    }
    engine::PlayerPrefs::Use(std::move(previous));
    App::AppSettings::Install(saved);
}

} // namespace

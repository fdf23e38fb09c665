// Start-up opens the store in the data folder and takes the settings file there.
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/AppSettings.h"
#include "persistence/StoreStartup.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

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

} // namespace

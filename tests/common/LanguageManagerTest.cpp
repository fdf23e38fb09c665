// The language: the shipped English file, how a stored choice is read, and a
// missing or broken file leaving empty texts with the game still running.
#include "common/LanguageManager.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "persistence/LocalData.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using App::LanguageManager;
using testing_support::HeadlessGame;
using testing_support::LogCapture;
using LanguageType = LanguageManager::LanguageType;

// Points the resources at a folder holding `languageFile` as language_english.json.
class LanguageFileFixture {
public:
    explicit LanguageFileFixture(const std::string& languageFile)
    {
        _previous = engine::Resources::Root();
        if (!languageFile.empty())
            std::ofstream(_folder.Path() / "language_english.json") << languageFile;
        engine::Resources::SetRoot(_folder.Path());
    }
    ~LanguageFileFixture() { engine::Resources::SetRoot(_previous); }

private:
    testing_support::TempFolder _folder;
    std::filesystem::path _previous;
};

TEST(Language, TheShippedEnglishFileHasEveryTextAndNothingElse)
{
    HeadlessGame game; // resources from the source tree
    const auto text = engine::Resources::LoadText("language_english");
    ASSERT_TRUE(text);
    const nlohmann::json json = nlohmann::json::parse(*text);
    std::set<std::string> members;
    for (const auto& [name, value] : json.items()) {
        members.insert(name);
        EXPECT_TRUE(value.is_string()) << name;
    }
    std::set<std::string> properties;
    for (const auto& property : Language::Properties())
        properties.insert(std::string(property.name));
    EXPECT_EQ(members, properties);
    EXPECT_EQ(properties.size(), 77u);

    const Language english = LanguageManager::LoadLanguage(LanguageType::English);
    const std::set<std::string> formats {"MsgDialog_CreateCustomLeague", "MsgDialog_SelectTeam",
                                         "MsgDialog_LeagueNotAvailable", "MsgDialog_Saved",
                                         "EndLeagueDialog_MsgText_NotTop1", "EndmatchDialog_WinnerText",
                                         "EndmatchDialog_QuitText"};
    for (const auto& property : Language::Properties()) {
        const std::string& value = english.*property.text;
        EXPECT_FALSE(value.empty()) << property.name;
        EXPECT_EQ(value.find("{0}") != std::string::npos, formats.contains(std::string(property.name)))
            << property.name << ": " << value;
    }
    EXPECT_EQ(Language::Format(english.MsgDialog_SelectTeam, "Brazil"), "Play with Brazil?");
}

TEST(Language, StoredChoiceNamesTheLanguage)
{
    const std::pair<const char*, LanguageType> cases[] = {
        {"", LanguageType::English},      {"english", LanguageType::English}, {"English", LanguageType::English},
        {"klingon", LanguageType::English}, {"ENGLISH", LanguageType::English},
    };
    for (const auto& [stored, type] : cases)
        EXPECT_EQ(LanguageManager::TypeFromStoredChoice(stored), type) << stored;
    EXPECT_EQ(LanguageManager::GetName(LanguageType::English), "English");
    EXPECT_EQ(LanguageManager::GetName(static_cast<LanguageType>(3)), "");
}

TEST(Language, MissingOrBrokenFilesGiveEmptyTexts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "[LoadLanguage] ex=no resource 'language_english'"},
        {"{\"EffectText_Goal\": ", "[LoadLanguage] ex="},
        {"[\"GOAL!\"]", "[LoadLanguage] ex="},
    };
    for (const auto& [file, logged] : cases) {
        SCOPED_TRACE(file);
        LanguageFileFixture fixture(file);
        LogCapture log;
        const Language language = LanguageManager::LoadLanguage(LanguageType::English);
        EXPECT_TRUE(log.Contains(engine::LogPriority::Error, logged)) << log.All();
        EXPECT_EQ(log.Count("[LoadLanguage]"), 1);
        for (const auto& property : Language::Properties())
            EXPECT_TRUE((language.*property.text).empty()) << property.name;
    }
}

TEST(Language, MissingMembersStayEmptyAndOthersAreIgnored)
{
    LanguageFileFixture fixture(R"({"EffectText_Goal": "GOAL!", "EffectText_Save": 7, "FromALaterVersion": "x"})");
    LogCapture log;
    const Language language = LanguageManager::LoadLanguage(LanguageType::English);
    EXPECT_EQ(language.EffectText_Goal, "GOAL!");
    EXPECT_EQ(language.EffectText_Save, "");
    EXPECT_EQ(language.AreYouSure, "");
    EXPECT_TRUE(log.Contains("EffectText_Save is not a text"));
    EXPECT_FALSE(log.Contains(engine::LogPriority::Error, ""));
}

engine::Task InitThenMark(LanguageManager* manager, int* framesTaken)
{
    const int start = static_cast<int>(engine::Time::FrameCount());
    co_await manager->IEInit();
    *framesTaken = static_cast<int>(engine::Time::FrameCount()) - start;
}

TEST(LanguageManager, InitLoadsTheStoredLanguageAndChangeRemembersIt)
{
    HeadlessGame game;
    App::LocalData::PickedLanguageType().SetValue(App::Legacy::DataValue("english"));
    LanguageManager::InitInstance();
    LanguageManager* manager = LanguageManager::Ins();
    ASSERT_NE(manager, nullptr);

    int framesTaken = -1;
    manager->StartCoroutine(InitThenMark(manager, &framesTaken));
    ASSERT_TRUE(game.RunUntil([&] { return framesTaken >= 0; }, 1.0));
    EXPECT_EQ(framesTaken, 1);
    EXPECT_EQ(manager->CurLanguageType(), LanguageType::English);
    EXPECT_EQ(manager->CurLanguage().EffectText_Goal, "GOAL!");

    manager->ChangeLanguage(LanguageType::English);
    EXPECT_EQ(App::LocalData::PickedLanguageType().GetString(), "English");
    EXPECT_EQ(manager->CurLanguage().HomeSM_PlayGKBtnText, "CUPS");
}

} // namespace

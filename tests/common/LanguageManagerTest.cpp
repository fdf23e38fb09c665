// The language: the shipped files (English and the others, each complete
// against English), how a stored choice or the system's languages pick one, a
// switch reaching open labels, and a missing or broken file leaving empty
// texts with the game still running.
#include "common/LanguageManager.h"
#include "common/LocalText.h"
#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/time/Time.h"
#include "persistence/LocalData.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

namespace {

using App::LanguageManager;
using testing_support::HeadlessGame;
using testing_support::LogCapture;
using LanguageType = LanguageManager::LanguageType;

// Points the resources at a folder holding `languageFile` as language_english.json.
class LanguageFileFixture {
public:
    // The old root is read before it is replaced. With an empty text no file is written, which is
    // how the tests get a missing file. The stream is a temporary that closes at the end of its
    // statement, so the file is complete before the resources point at it.
    explicit LanguageFileFixture(const std::string& languageFile)
    {
        _previous = engine::Resources::Root();
        if (!languageFile.empty())
            std::ofstream(_folder.Path() / "language_english.json") << languageFile;
        engine::Resources::SetRoot(_folder.Path());
    }
    // The body of a destructor runs before the members are destroyed, so the resources stop
    // pointing at the folder while it still exists.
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
    // Comparing the two sets catches both directions: a text the file lacks and a member the code
    // does not know.
    EXPECT_EQ(members, properties);
    // A new text needs this number raised as well as an entry in the language files.
    EXPECT_EQ(properties.size(), 102u);

    const Language english = LanguageManager::LoadLanguage(LanguageType::English);
    // The texts that take a value. These must contain {0} and the rest must not, so a new text
    // with a hole has to be listed here too.
    const std::set<std::string> formats {"MsgDialog_CreateCustomLeague", "MsgDialog_SelectTeam",
                                         "MsgDialog_LeagueNotAvailable", "MsgDialog_Saved",
                                         "EndLeagueDialog_MsgText_NotTop1", "EndmatchDialog_WinnerText",
                                         "EndmatchDialog_QuitText", "SettingsDialogLoader_LanguageBtnText",
                                         "SettingsDialogLoader_SwitchOnText", "SettingsDialogLoader_SwitchOffText",
                                         "RRScheduleSM_RoundText"};
    for (const auto& property : Language::Properties()) {
        const std::string& value = english.*property.text;
        EXPECT_FALSE(value.empty()) << property.name;
        EXPECT_EQ(value.find("{0}") != std::string::npos, formats.contains(std::string(property.name)))
            << property.name << ": " << value;
    }
    EXPECT_EQ(Language::Format(english.MsgDialog_SelectTeam, "Brazil"), "Play with Brazil?");
}

// The "{...}" holes of a text, each as written, and every stray brace as "{"
// or "}": a hole typed "{ 0}" or "{0" counts as broken.
std::multiset<std::string> Holes(const std::string& text)
{
    // A multiset keeps repeats, so a translation that uses {0} twice where English uses it once is
    // caught. The text "{0} of {1" gives the entries "{0}" and "{", because the second hole is
    // never closed.
    std::multiset<std::string> holes;
    static const std::regex hole(R"(\{[0-9]+\})");
    // With the well-formed holes cut out, a brace that remains is a stray one.
    const std::string rest = std::regex_replace(text, hole, "");
    for (std::sregex_iterator it(text.begin(), text.end(), hole), end; it != end; ++it)
        holes.insert(it->str());
    for (char c : rest)
        if (c == '{' || c == '}')
            holes.insert(std::string(1, c));
    return holes;
}

// A missing data file fails the running test and gives an empty set, so the caller goes on to its
// own size checks.
std::set<std::string> IdsOf(const char* dataFile)
{
    std::set<std::string> ids;
    const auto text = engine::Resources::LoadText(dataFile);
    EXPECT_TRUE(text) << dataFile;
    if (text)
        for (const auto& item : nlohmann::json::parse(*text))
            ids.insert(item.at("Id").get<std::string>());
    return ids;
}

std::set<std::string> Keys(const nlohmann::json& object)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.insert(key);
    return keys;
}

// Every shipped language has every text of English, none empty, each with
// English's holes; names every team and tournament of the data, and nothing else.
TEST(Language, EveryShippedLanguageIsCompleteAgainstEnglish)
{
    HeadlessGame game;
    const Language english = LanguageManager::LoadLanguage(LanguageType::English);
    std::set<std::string> teams = IdsOf("Data/nation_teams");
    std::set<std::string> leagues = IdsOf("Data/gk_leagues");
    // Both kinds of tournament go into one set, because a language file keeps their names together
    // under LeagueNames.
    leagues.merge(IdsOf("Data/rr_leagues"));
    // Guards the comparisons below: with nothing loaded, an empty list of names would count as
    // complete.
    ASSERT_GT(teams.size(), 50u);
    ASSERT_GT(leagues.size(), 10u);

    for (const LanguageType type : LanguageManager::All()) {
        if (type == LanguageType::English)
            continue;
        const std::string name = LanguageManager::GetName(type);
        SCOPED_TRACE(name);
        // Builds the resource name from the language's name with its first letter lowered, so
        // German is read from language_german.
        const auto text = engine::Resources::LoadText("language_" + std::string(1, char(std::tolower(name[0]))) + name.substr(1));
        ASSERT_TRUE(text);
        const nlohmann::json json = nlohmann::json::parse(*text);
        std::set<std::string> members = Keys(json);
        // erase gives the number of keys removed, so this both demands the two name tables and
        // takes them out. What remains must match the plain texts exactly.
        EXPECT_TRUE(members.erase("TeamNames") && members.erase("LeagueNames"));
        std::set<std::string> properties;
        for (const auto& property : Language::Properties())
            properties.insert(std::string(property.name));
        EXPECT_EQ(members, properties) << "a text is missing or unknown";

        const Language language = LanguageManager::LoadLanguage(type);
        int differs = 0;
        for (const auto& property : Language::Properties()) {
            const std::string& value = language.*property.text;
            EXPECT_FALSE(value.empty()) << property.name;
            EXPECT_EQ(Holes(value), Holes(english.*property.text)) << property.name << ": " << value;
            // The comparison adds 1 for a text that differs from English and 0 for one that is the
            // same. Some words may well be equal in both languages, so only a count above 60 is
            // asked for.
            differs += value != english.*property.text;
        }
        EXPECT_GT(differs, 60) << "mostly English";

        EXPECT_EQ(Keys(json.at("TeamNames")), teams);
        EXPECT_EQ(Keys(json.at("LeagueNames")), leagues);
        // The check above looks at the keys in the file, this one at what was loaded. A key whose
        // name was dropped on loading passes the first and fails here.
        EXPECT_EQ(language.TeamNames.size(), teams.size()) << "a team name is empty or not a text";
        EXPECT_EQ(language.LeagueNames.size(), leagues.size()) << "a tournament name is empty or not a text";
    }

    // The shipped languages are all there is: no file lies beside them unread.
    std::set<std::string> files;
    // Counts the files in the resource root whose names start with the language prefix. English is
    // included, as it is in All().
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::Root()))
        if (entry.path().filename().string().starts_with(LanguageManager::DATA_PATH))
            files.insert(entry.path().stem().string());
    EXPECT_EQ(files.size(), LanguageManager::All().size());
}

TEST(Language, NamesReadAsTheyAreUsuallyCalledInEachLanguage)
{
    HeadlessGame game;
    const std::tuple<LanguageType, const char*, const char*> teams[] = {
        {LanguageType::German, "GER", "Deutschland"},   {LanguageType::German, "SUI", "Schweiz"},
        {LanguageType::Spanish, "ESP", "España"},        {LanguageType::Spanish, "NED", "Países Bajos"},
        {LanguageType::French, "WAL", "Pays de Galles"}, {LanguageType::French, "CIV", "Côte d'Ivoire"},
        {LanguageType::Portuguese, "GER", "Alemanha"},   {LanguageType::Portuguese, "BRA", "Brasil"},
        {LanguageType::Italian, "ENG", "Inghilterra"},   {LanguageType::English, "GER", "Germany"},
    };
    // The second argument is what comes back when the language has no name for the id. The English
    // file holds no team names, so its row gets "Germany" this way, while a name missing from
    // another language would show up as "Germany" and fail.
    for (const auto& [type, id, expected] : teams)
        EXPECT_EQ(LanguageManager::LoadLanguage(type).TeamName(id, "Germany"), expected) << id;
    EXPECT_EQ(LanguageManager::LoadLanguage(LanguageType::Italian).LeagueName("gk_andes", "Andes Crown"), "Corona delle Ande");
    // An id that no team has gives back the name passed in, so a label still has something to
    // show.
    EXPECT_EQ(LanguageManager::LoadLanguage(LanguageType::German).TeamName("XYZ", "Atlantis"), "Atlantis");
}

TEST(Language, ScoresReadAsEachLanguageWritesThem)
{
    HeadlessGame game;
    // The compact form is the default and the spaced one is asked for with a third argument.
    // Portuguese writes both the same way, with spaces around the x.
    const struct {
        LanguageType type;
        const char* compact;
        const char* spaced;
        const char* separator;
    } cases[] = {
        {LanguageType::English, "0-3", "0 - 3", "-"},    {LanguageType::German, "0:3", "0 : 3", ":"},
        {LanguageType::Spanish, "0-3", "0 - 3", "-"},    {LanguageType::French, "0-3", "0 - 3", "-"},
        {LanguageType::Portuguese, "0 x 3", "0 x 3", "x"}, {LanguageType::Italian, "0-3", "0 - 3", "-"},
    };
    for (const auto& c : cases) {
        const Language language = LanguageManager::LoadLanguage(c.type);
        SCOPED_TRACE(LanguageManager::GetName(c.type));
        EXPECT_EQ(language.Score(0, 3), c.compact);
        EXPECT_EQ(language.Score(0, 3, true), c.spaced);
        EXPECT_EQ(language.ScoreSeparator(), c.separator);
    }
    // A file from before the separator (or a blank one) keeps the dash.
    Language old;
    // A Language made in place has loaded no file, so its separator was never set and the dash has
    // to come from Score itself.
    EXPECT_EQ(old.Score(2, 1), "2-1");
    old.Score_Separator = "  ";
    EXPECT_EQ(old.Score(2, 1, true), "2 - 1");
}

TEST(Language, StoredChoiceNamesTheLanguage)
{
    const std::pair<const char*, LanguageType> cases[] = {
        {"", LanguageType::English},        {"english", LanguageType::English}, {"English", LanguageType::English},
        {"klingon", LanguageType::English}, {"ENGLISH", LanguageType::English}, {"german", LanguageType::German},
        {"Portuguese", LanguageType::Portuguese}, {"italian", LanguageType::Italian},
    };
    // The first letter may be large or small, as "german" and "Portuguese" show, and a name the
    // game does not know gives English instead of failing.
    for (const auto& [stored, type] : cases)
        EXPECT_EQ(LanguageManager::TypeFromStoredChoice(stored), type) << stored;
    for (const LanguageType type : LanguageManager::All()) {
        // The name that GetName gives has to read back as the same language, because that is the
        // form ChangeLanguage stores.
        EXPECT_EQ(LanguageManager::TypeFromStoredChoice(LanguageManager::GetName(type)), type);
        EXPECT_FALSE(LanguageManager::NativeName(type).empty());
    }
    EXPECT_EQ(LanguageManager::GetName(LanguageType::English), "English");
    EXPECT_EQ(LanguageManager::NativeName(LanguageType::German), "Deutsch");
    EXPECT_EQ(LanguageManager::GetName(static_cast<LanguageType>(99)), "");
}

TEST(Language, TheSystemsFirstLanguageTheGameSpeaksIsPicked)
{
    // The list is in order of preference and the first language the game has wins. With ja_JP, nl
    // and it_CH the first two are passed over and Italian is picked. English counts as a match
    // like the others, so en_GB before de_DE stays English. Region, letter case and the kind of
    // separator make no difference, but the three-letter deu is not taken for German.
    const std::pair<std::vector<std::string>, LanguageType> cases[] = {
        {{}, LanguageType::English},
        {{"de_DE"}, LanguageType::German},
        {{"pt-BR"}, LanguageType::Portuguese},
        {{"fr"}, LanguageType::French},
        {{"ES_mx"}, LanguageType::Spanish},
        {{"it_IT.UTF-8"}, LanguageType::Italian},
        {{"ja_JP", "nl", "it_CH"}, LanguageType::Italian},
        {{"en_GB", "de_DE"}, LanguageType::English},
        {{"ja_JP", "zh"}, LanguageType::English},
        {{"", "C", "deu"}, LanguageType::English},
    };
    // The first row has no locales at all, so the message must not read element 0 without asking.
    for (const auto& [locales, type] : cases)
        EXPECT_EQ(LanguageManager::TypeFromLocales(locales), type) << (locales.empty() ? "" : locales[0]);
}

TEST(Language, MissingOrBrokenFilesGiveEmptyTexts)
{
    // The rows stand for three kinds of failure: no file, JSON that breaks off in the middle, and
    // valid JSON that is a list instead of an object.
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
        // One line for the whole load, not one for each text that stayed empty.
        EXPECT_EQ(log.Count("[LoadLanguage]"), 1);
        for (const auto& property : Language::Properties())
            EXPECT_TRUE((language.*property.text).empty()) << property.name;
    }
}

TEST(Language, MissingMembersStayEmptyAndOthersAreIgnored)
{
    // One good text, one with a number where a text belongs, and one member the game does not
    // know.
    LanguageFileFixture fixture(R"({"EffectText_Goal": "GOAL!", "EffectText_Save": 7, "FromALaterVersion": "x"})");
    LogCapture log;
    const Language language = LanguageManager::LoadLanguage(LanguageType::English);
    EXPECT_EQ(language.EffectText_Goal, "GOAL!");
    EXPECT_EQ(language.EffectText_Save, "");
    EXPECT_EQ(language.AreYouSure, "");
    // The wrong type is reported under the member's name and costs only that text; the good one
    // beside it is still read.
    EXPECT_TRUE(log.Contains("EffectText_Save is not a text"));
    EXPECT_FALSE(log.Contains(engine::LogPriority::Error, ""));
}

// Runs the manager's start-up and writes down how many frames it took. Both pointers are used
// after the coroutine has been suspended, so what they point to must live until it has finished.
engine::Task InitThenMark(LanguageManager* manager, int* framesTaken)
{
    const int start = static_cast<int>(engine::Time::FrameCount());
    co_await manager->IEInit();
    *framesTaken = static_cast<int>(engine::Time::FrameCount()) - start;
}

TEST(LanguageManager, InitLoadsTheStoredLanguageAndChangeRemembersIt)
{
    HeadlessGame game;
    // The choice has to be stored before start-up runs, as that is when it is read.
    App::LocalData::PickedLanguageType().SetValue(App::Legacy::DataValue("english"));
    LanguageManager::InitInstance();
    LanguageManager* manager = LanguageManager::Ins();
    ASSERT_NE(manager, nullptr);

    // -1 means not finished yet. The count written at the end is 0 or more, which is what ends the
    // wait below.
    int framesTaken = -1;
    manager->StartCoroutine(InitThenMark(manager, &framesTaken));
    ASSERT_TRUE(game.RunUntil([&] { return framesTaken >= 0; }, 1.0));
    // Start-up has to take exactly one frame, so code that waits for it can rely on the texts from
    // the next frame on.
    EXPECT_EQ(framesTaken, 1);
    EXPECT_EQ(manager->CurLanguageType(), LanguageType::English);
    EXPECT_EQ(manager->CurLanguage().EffectText_Goal, "GOAL!");

    manager->ChangeLanguage(LanguageType::English);
    // Picking the language already in use still stores it, and in the spelling of GetName:
    // "english" has become "English".
    EXPECT_EQ(App::LocalData::PickedLanguageType().GetString(), "English");
    EXPECT_EQ(manager->CurLanguage().HomeSM_PlayGKBtnText, "CUPS");
}

// Sets the system's languages for one test.
class SystemLocales {
public:
    explicit SystemLocales(std::vector<std::string> locales)
    {
        // The list is captured by value, since the constructor's parameter is gone by the time the
        // game asks for the locales.
        engine::Application::SetLocaleSource([locales] { return locales; });
    }
    // Takes the lambda out again so that it does not answer for later tests.
    ~SystemLocales() { engine::Application::SetLocaleSource(nullptr); }
};

// Starts the manager up in the given game and gives the language it settled on. Each call needs a
// fresh game, because InitInstance refuses a second instance.
LanguageType InitialLanguage(HeadlessGame& game)
{
    LanguageManager::InitInstance();
    LanguageManager* manager = LanguageManager::Ins();
    bool done = false;
    // The manager and the flag are passed as parameters and not captured. Parameters are copied
    // into the coroutine, while captures live in the lambda, a temporary that is gone after this
    // statement although the coroutine still runs.
    manager->StartCoroutine([](LanguageManager* m, bool* d) -> engine::Task {
        co_await m->IEInit();
        *d = true;
    }(manager, &done));
    EXPECT_TRUE(game.RunUntil([&] { return done; }, 1.0));
    return manager->CurLanguageType();
}

TEST(LanguageManager, TheFirstStartFollowsTheSystemAndAStoredChoiceWinsAfterwards)
{
    // The folder is declared outside both blocks and so outlives the first game; the second one
    // finds there what the first has stored.
    testing_support::TempFolder data;
    // The system's languages stay the same for both games, so Italian in the second can only come
    // from the stored choice.
    SystemLocales system({"pt_BR", "en_US"});
    {
        HeadlessGame game(20201, 1.0 / 60.0, data.Path());
        // The list names pt_BR first, so Portuguese wins over the English that follows it.
        EXPECT_EQ(InitialLanguage(game), LanguageType::Portuguese);
        EXPECT_EQ(LanguageManager::Ins()->CurLanguage().HomeSM_PlayRRBtnText, "LIGAS");
        EXPECT_EQ(App::LocalData::PickedLanguageType().GetString(), "") << "only the player's own choice is stored";
        // This is the first choice made by hand, and so the first thing that gets stored.
        LanguageManager::Ins()->ChangeLanguage(LanguageType::Italian);
    }
    {
        HeadlessGame game(20201, 1.0 / 60.0, data.Path());
        EXPECT_EQ(InitialLanguage(game), LanguageType::Italian);
    }
}

TEST(LanguageManager, ASwitchPutsUpEveryBoundLabelAgain)
{
    HeadlessGame game;
    LanguageManager::InitInstance();
    LanguageManager* manager = LanguageManager::Ins();
    // Loads the texts directly, without running start-up, so that the labels below begin in a
    // known language.
    manager->ChangeLanguage(LanguageType::English);
    auto* title = engine::GameObject::Create("Title")->AddComponent<engine::Text>();
    auto* winner = engine::GameObject::Create("Winner")->AddComponent<engine::Text>();
    // Binding fills the label at once: its text is checked below without a frame in between.
    App::LocalText::Bind(title, [](const Language& l) { return l.TeamSM_TitleText; });
    // This recipe combines a format with a team name, and both depend on the language. A switch
    // therefore has to run the recipe again; exchanging one stored text for another would not be
    // enough.
    App::LocalText::Bind(winner, [](const Language& l) {
        return Language::Format(l.EndmatchDialog_WinnerText, l.TeamName("GER", "Germany"));
    });
    EXPECT_EQ(title->GetText(), "CHOOSE YOUR TEAM");
    EXPECT_EQ(winner->GetText(), "Germany win!");

    // The labels must have changed by the time the call returns, as no frame is run before they
    // are read.
    manager->ChangeLanguage(LanguageType::German);
    EXPECT_EQ(title->GetText(), "WÄHLE DEIN TEAM");
    EXPECT_EQ(winner->GetText(), "Deutschland gewinnt!");
    EXPECT_EQ(App::LocalData::PickedLanguageType().GetString(), "German");

    // A label bound again follows its new recipe only; a destroyed one is let go.
    App::LocalText::Bind(title, [](const Language& l) { return l.HomeSM_PlayGKBtnText; });
    EXPECT_EQ(title->GetText(), "POKALE");
    engine::Destroy(winner->GetGameObject());
    // The label is really gone only after this frame, so the next switch meets a binding whose
    // label no longer exists.
    game.RunFrames(1);
    manager->ChangeLanguage(LanguageType::Spanish);
    EXPECT_EQ(title->GetText(), "COPAS");

    LogCapture log;
    // 99 is not one of the game's languages. The call has to leave the current one in place and
    // say so in the log, not load empty texts.
    manager->ChangeLanguage(static_cast<LanguageType>(99));
    EXPECT_EQ(manager->CurLanguageType(), LanguageType::Spanish);
    EXPECT_TRUE(log.Contains("No language 99"));
}

} // namespace

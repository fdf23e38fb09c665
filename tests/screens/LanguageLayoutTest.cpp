// Every language on every screen and dialog: each label stays on its line
// inside its box (drawn smaller by best fit where its words are long), and
// each wrapping text keeps within its box, at the stand-in font's
// proportions, which are wider than the shipped font's. Team and tournament
// names are tried one by one, the longest of each language among them.
#include "ScreensFixture.h"

#include "common/LanguageManager.h"
#include "common/TextFormat.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "match/MatchInfoLoader.h"
#include "screens/ConfirmExitLeagueDialogLoader.h"
#include "screens/GKScheduleSMLoader.h"
#include "screens/GKScheduleSMLoader_TeamInfoLoader.h"
#include "screens/HomeSMLoader.h"
#include "screens/LeaguesSMLoader.h"
#include "screens/LeaguesSMLoader_ItemLoader.h"
#include "screens/RRScheduleSMLoader_TableItemLoader.h"
#include "screens/TeamsSMLoader.h"
#include "screens/TeamsSMLoader_ItemLoader.h"
#include "tournaments/Match.h"
#include "tournaments/Team.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace App;
using LanguageType = LanguageManager::LanguageType;
using screens_test::ScreensFixture;

// A box no taller than two lines of its text holds a label: one line that
// must not break. Taller boxes hold wrapping messages.
void ExpectOnItsLine(engine::Text& text, const std::string& where)
{
    // Text that is not drawn cannot leave its box. Hidden labels are skipped without a failure, so
    // a test must switch on whatever it wants measured.
    if (text.VisibleText().empty() || !text.IsEnabled() || !text.GetGameObject()->IsActiveInHierarchy())
        return;
    const engine::UiRect r = engine::Canvas::Of(*text.GetGameObject())->ScreenRect(*text.GetGameObject());
    const std::string name = where + " " + text.GetGameObject()->Path() + " \"" + text.VisibleText() + "\"";
    const float size = text.fontSize;
    // Measures one line at the label's own font size by swapping in a short sample with a tall
    // letter and a descender, then puts the real words back.
    const float lineHeight = [&] {
        const std::string words = text.GetText();
        text.SetText("Ag");
        const float h = text.PreferredSize(0.f).y;
        text.SetText(words);
        return h;
    }();
    // Measures at the size best fit would choose, then restores the label's own size, so that a
    // label checked again with other words starts from the same state.
    text.fontSize = text.FittedFontSize(r);
    const glm::vec2 oneLine = text.PreferredSize(0.f);
    const glm::vec2 wrapped = text.PreferredSize(r.width);
    text.fontSize = size;
    // With a line height of 30, a box 50 high is under 60 and must hold its text unbroken, while a
    // box 90 high is judged by the wrapped size. The 0.5 leaves room for rounding.
    if (r.height < 2.f * lineHeight) {
        EXPECT_LE(oneLine.x, r.width + 0.5f) << name << " leaves its line";
        EXPECT_LE(oneLine.y, r.height + 0.5f) << name;
    } else {
        EXPECT_LE(wrapped.x, r.width + 0.5f) << name;
        EXPECT_LE(wrapped.y, r.height + 0.5f) << name << " overflows its box";
    }
}

void ExpectAllOnTheirLines(const engine::GameObject& root, const std::string& where)
{
    // Boxes are read right after texts and rows change, with no frame in between, so the layout is
    // brought up to date first.
    engine::Canvas::Of(root)->UpdateLayout();
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>())
        ExpectOnItsLine(*text, where);
}

// Reads the teams from the game's own data, so a team added there is tried without a change here.
// A missing file is recorded as a failure and gives an empty list; a record without Id or Name
// throws from at().
std::vector<TeamPtr> ShippedTeams()
{
    std::vector<TeamPtr> teams;
    const auto text = engine::Resources::LoadText("Data/nation_teams");
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(text);
    if (text)
        for (const auto& item : nlohmann::json::parse(*text)) {
            auto team = std::make_shared<Team>();
            team->Id = item.at("Id").get<std::string>();
            team->Name = item.at("Name").get<std::string>();
            teams.push_back(team);
        }
    return teams;
}

// Runs each test body once per language. The teams are loaded when the object is built, after the
// ScreensFixture base and before SetUp.
class LanguageLayoutTest : public ScreensFixture, public ::testing::WithParamInterface<LanguageType> {
protected:
    // The language changes before the test body, so screens created there are built with its
    // words. Overlay titles need SetTitleText to follow.
    void SetUp() override { LanguageManager::Ins()->ChangeLanguage(GetParam()); }
    std::string Lang() const { return LanguageManager::GetName(GetParam()); }
    const Language& Texts() const { return LanguageManager::Ins()->CurLanguage(); }

    // Each call makes a new root canvas, apart from the overlay's, to hold the screens under test.
    engine::GameObject* ScreenCanvas()
    {
        engine::GameObject* canvas = engine::GameObject::CreateUI("Screens");
        canvas->AddComponent<engine::Canvas>();
        return canvas;
    }

    // Opens one dialog, checks it and takes it away again.
    void CheckDialog(const std::string& name, const std::function<void()>& open)
    {
        open();
        Settle();
        // A failure here returns from this helper only, and the calling test goes on to its next
        // dialog.
        ASSERT_EQ(Dialogs().size(), 1u) << name;
        ExpectAllOnTheirLines(*Dialogs()[0]->GetGameObject(), Lang() + " " + name);
        // The holder must be empty again before the next call, which counts on finding exactly one
        // dialog.
        gui->CleanDialogsHolder();
        Settle();
    }

    std::vector<TeamPtr> teams = ShippedTeams();
};

TEST_P(LanguageLayoutTest, TheOverlayHomeAndTeamListKeepEveryLabelOnItsLine)
{
    gui->SetTitleText();
    // The bar and the next button start hidden and would be skipped, so both are shown before
    // measuring.
    gui->BotMenu->SetActive(true);
    gui->NextBtn->GetGameObject()->SetActive(true);
    for (const std::string* next : {&Texts().SMManager_NextBtn_Match, &Texts().SMManager_NextBtn_NextStage,
                                    &Texts().SMManager_NextBtn_NextRound, &Texts().SMManager_NextBtn_Save}) {
        gui->NextBtnTxt->SetText(*next);
        ExpectAllOnTheirLines(*gui->GetGameObject(), Lang() + " overlay");
    }

    engine::GameObject* canvas = ScreenCanvas();
    ExpectAllOnTheirLines(*HomeSMLoader::CreateTemplate(canvas), Lang() + " home");

    auto* list = TeamsSMLoader::CreateTemplate(canvas)->GetComponent<TeamsSMLoader>();
    ASSERT_TRUE(list->GetRefs().content);
    // One row is refilled for each team. It sits inside the list's content, so it is measured in
    // the place it has on the real screen.
    auto* row = TeamsSMLoader_ItemLoader::CreateTemplate(list->GetRefs().content.Get())->GetComponent<TeamsSMLoader_ItemLoader>();
    for (const TeamPtr& team : teams) {
        row->InitSRRTeam(team, list);
        ExpectAllOnTheirLines(*list->GetGameObject(), Lang() + " teams " + team->Id);
    }
}

TEST_P(LanguageLayoutTest, TheTournamentListsAndSchedulesKeepEveryLabelOnItsLine)
{
    using Mode = Single::ModeManager::LeagueMode;
    for (Mode mode : {Mode::GK, Mode::RR}) {
        // The mode is set before the list is created and filled, so each pass measures the list of
        // its own mode.
        modes->CurLeagueMode = mode;
        engine::GameObject* canvas = ScreenCanvas();
        auto* leagues = LeaguesSMLoader::CreateTemplate(canvas)->GetComponent<LeaguesSMLoader>();
        leagues->StartCoroutine(leagues->IEInit());
        // The list fills in a coroutine and its content becomes active when ready. Measuring
        // earlier would skip the hidden labels and pass without testing them.
        ASSERT_TRUE(game.RunUntil([leagues] { return leagues->GetRefs().content && leagues->GetRefs().content->IsActiveSelf(); }, 5.0));
        game.Advance(1.5);
        ExpectAllOnTheirLines(*canvas, Lang() + (mode == Mode::GK ? " cups" : " leagues"));
        // Destroyed, with a frame to take effect, so the second mode starts without the first
        // list.
        engine::Destroy(canvas);
        game.RunFrames(1);
    }

    engine::GameObject* canvas = ScreenCanvas();
    auto* schedule = GKScheduleSMLoader::CreateTemplate(canvas)->GetComponent<GKScheduleSMLoader>();
    // Tries both titles with all four subtitles, eight pairs in all, including pairs that a real
    // cup may not show. The subtitle is forced on so that it is measured each time.
    for (const std::string* title : {&Texts().GKScheduleSM_TitleText_Group, &Texts().GKScheduleSM_TitleText_Knockout})
        for (const std::string* sub : {&Texts().GKScheduleSM_SubTitleText_R16, &Texts().GKScheduleSM_SubTitleText_QuarterFinals,
                                       &Texts().GKScheduleSM_SubTitleText_SemiFinals, &Texts().GKScheduleSM_SubTitleText_Finals}) {
            schedule->GetRefs().titleText->SetText(*title);
            schedule->GetRefs().subTitleText->SetText(*sub);
            schedule->GetRefs().subTitleText->GetGameObject()->SetActive(true);
            ExpectAllOnTheirLines(*schedule->GetGameObject(), Lang() + " cup schedule");
        }

    engine::GameObject* tables = ScreenCanvas();
    auto* groupRow = GKScheduleSMLoader_TeamInfoLoader::CreateTemplate(tables)->GetComponent<GKScheduleSMLoader_TeamInfoLoader>();
    auto* header = RRScheduleSMLoader_TableItemLoader::CreateTemplate(tables)->GetComponent<RRScheduleSMLoader_TableItemLoader>();
    header->Init(std::nullopt, nullptr, 0);
    auto* fixture = MatchInfoLoader::CreateTemplate(tables)->GetComponent<MatchInfoLoader>();
    // Each team is paired with the next, and the remainder wraps the last one round to the first:
    // four teams give 0-1, 1-2, 2-3 and 3-0. Every name thus appears once on each side of the
    // fixture.
    for (size_t i = 0; i < teams.size(); ++i) {
        groupRow->Init(0, teams[i]);
        fixture->Init(Match(1, teams[i], teams[(i + 1) % teams.size()], true), 0, false);
        ExpectAllOnTheirLines(*tables, Lang() + " tables " + teams[i]->Id);
    }
}

TEST_P(LanguageLayoutTest, EveryDialogKeepsEveryLabelOnItsLine)
{
    const Language& l = Texts();
    // Messages are measured after formatting, with a league name supplied, since a filled-in text
    // can be longer than its pattern.
    for (const std::string* message : {&l.MsgDialog_Qualification, &l.MsgDialog_FailedToAdvance_QuarterFinals,
                                       &l.MsgDialog_FailedToAdvance_Final, &l.MsgDialog_QuitGKLeague, &l.MsgDialog_AppOutOfDate,
                                       &l.MsgDialog_ProgressRestored, &l.MsgDialog_ProgressLost, &l.MsgDialog_LeagueNotAvailable})
        CheckDialog("message", [&] { gui->LoadMsgDialog(FormatText(*message, l.LeagueName("gk_sunrise", "Sunrise Shield"))); });
    // Picks the team whose name in this language has the greatest size(), which counts stored
    // characters, not drawn width. The comparison is strict, so of sizes 6, 9 and 9 the first 9 is
    // kept.
    TeamPtr longest = teams.front();
    for (const TeamPtr& team : teams)
        if (l.TeamName(team->Id, team->Name).size() > l.TeamName(longest->Id, longest->Name).size())
            longest = team;
    CheckDialog("confirm", [&] { gui->LoadConfirmDialog(FormatText(l.MsgDialog_SelectTeam, l.TeamName(longest->Id, longest->Name))); });
    CheckDialog("confirm quit", [&] { gui->LoadConfirmDialog(l.MsgDialog_QuitMatch); });
    CheckDialog("exit cup", [&] {
        gui->LoadConfirmExitLeagueDialog(ConfirmExitLeagueDialogLoader::InitMode::SaveQuit, l.MsgDialog_QuitGKLeague);
    });
    CheckDialog("settings", [&] { gui->LoadSettingsDialog(false); });
    // The pause form is opened with the flow in the match state, which is then set back to Home
    // for the dialogs that follow.
    flow->SetCSM(SMManager::SM::Match);
    CheckDialog("pause", [&] { gui->LoadSettingsDialog(true); });
    flow->SetCSM(SMManager::SM::Home);
    CheckDialog("end of league", [&] { gui->LoadEndLeagueDialog(1000, 17); });
    CheckDialog("end of cup", [&] { gui->LoadEndLeagueDialog(1000, 1); });

    // The opponent must be a different team, so the last one is taken when the longest name
    // happens to come first.
    const TeamPtr other = teams.front() == longest ? teams.back() : teams.front();
    longest->IsUser = true;
    // Covers both endings: a match played out at 5 to 4, and one that was quit at 0 to 3.
    for (bool quit : {false, true}) {
        auto match = std::make_shared<Match>(1, longest, other, true);
        match->GoalA = quit ? 0 : 5;
        match->GoalB = quit ? 3 : 4;
        match->IsQuit = quit;
        // LoadEndmatchDialog takes no arguments, so the match has to be in place here before the
        // dialog opens.
        app->CurMatch = match;
        CheckDialog(quit ? "end of match, quit" : "end of match", [&] { gui->LoadEndmatchDialog(); });
    }
    app->CurMatch = nullptr;
}

// A language added to All() is tested without a change here. Its name becomes part of the test
// name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageLayoutTest, ::testing::ValuesIn(LanguageManager::All()),
                         [](const ::testing::TestParamInfo<LanguageType>& tried) { return LanguageManager::GetName(tried.param); });

} // namespace

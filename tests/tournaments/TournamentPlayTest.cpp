// Whole cups and leagues played headless through the managers, with every
// user match simulated, and restored from the store half-way.
#include "base/AppActions.h"
#include "common/LanguageManager.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/ExtendedPrefs.h"
#include "screens/GUIManager.h"
#include "shell/TournamentAutoPlay.h"
#include "support/DialogRecorder.h"
#include "support/HeadlessGame.h"
#include "support/LogCapture.h"
#include "tournaments/GKManager.h"
#include "tournaments/MatchSimulation.h"
#include "tournaments/ModeManager.h"
#include "tournaments/RRManager.h"
#include "tournaments/RecordFormat.h"
#include "tournaments/TournamentData.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using App::Legacy::ExtendedPrefs;
using App::Single::GKLeague;
using App::Single::GKManager;
using App::Single::ModeManager;
using App::Single::RRManager;
using App::Single::TournamentAutoPlay;
using App::Single::TournamentData;

// Members are built in the order they are declared and destroyed in reverse, so the log and the
// dialog recorder exist before the game starts and are still there while it shuts down. The player
// comes last because it takes the engine of the game above it.
class TournamentPlay : public ::testing::Test {
protected:
    // The constructor body runs after the members are built and the destructor body before they
    // are destroyed, so the game exists at both wipes. Without them a saved cup, a debug switch or
    // a trophy count could pass from one test to the next.
    TournamentPlay() { engine::PlayerPrefs::DeleteAll(); }
    ~TournamentPlay() override { engine::PlayerPrefs::DeleteAll(); }

    static void SetSwitch(const char* key, bool on) { ExtendedPrefs::SetInt(key, on ? 1 : 0); }

    testing_support::LogCapture _log;
    testing_support::DialogRecorder _dialogs; // outlives the game
    testing_support::HeadlessGame _game{20201};
    TournamentAutoPlay _play{_game.GetEngine()};
};

// Gives the match count of the fourth round, the first after the three group rounds: semi-finals
// for 8 teams, quarter-finals for 12 and 16, a round of 16 for the larger cups. It checks the
// hand-written table of the champion test a second way.
int KnockOutMatchesOfFirstRound(int teamCount)
{
    switch (teamCount) {
    case 8: return 2;
    case 12: return 4;
    case 16: return 4;
    case 24: return 8;
    default: return 8;
    }
}

// No result is forced here, so the user may go out at different stages, and a cup has to reach its
// end from any of them.
TEST_F(TournamentPlay, EveryShippedCupPlaysToItsEnd)
{
    std::map<int, int> outcomes; // team count -> cups finished
    int champions = 0;
    for (const GKLeague& shipped : TournamentData::LoadGKLeagues()) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            // Seeding before each cup makes a failure repeatable from its seed alone, whatever was
            // played before it.
            engine::Random::Seed(seed);
            TournamentAutoPlay::CupOutcome outcome;
            std::string error;
            ASSERT_TRUE(_play.PlayCup(shipped.Id, "", outcome, error)) << shipped.Id << ": " << error;
            ASSERT_TRUE(outcome.Finished);
            // The user is expected to get the first team of the first group.
            EXPECT_EQ(outcome.UserTeamId, shipped.Groups[0].TeamIds[0]);
            EXPECT_EQ(outcome.Groups.size(), shipped.Groups.size());
            EXPECT_FALSE(outcome.Cup->HasSavedData()) << "a finished cup leaves no save";
            if (outcome.UserWon)
                ++champions;
            ++outcomes[outcome.TeamCount];
        }
    }
    // The map has one key per distinct team count, so this fails if the shipped cups stop covering
    // five sizes.
    EXPECT_EQ(outcomes.size(), 5u);
    // Nothing clears the store inside the loops, so the trophy counter adds up over the cups and
    // seeds. A win counted twice or missed shows up here.
    EXPECT_EQ(ModeManager::Ins()->GetCup(), champions);
}

// With the user's wins forced, the route through each format is known in advance, so the rounds,
// their match counts and the stages passed can be checked against fixed values.
TEST_F(TournamentPlay, AChampionWalksThroughTheStagesOfItsFormat)
{
    SetSwitch("local_debug_is_user_always_win", true);
    struct Case { const char* id; int teams; std::vector<int> roundSizes; };
    // Each list opens with three group rounds of two matches, which is four teams meeting once (3
    // x 2 = 6 pairings). The knock-out rounds follow, halving down to the single match of the
    // final.
    const Case cases[] = {
        {"gk_harbour", 8, {2, 2, 2, 2, 1}},
        {"gk_andes", 12, {2, 2, 2, 4, 2, 1}},
        {"gk_atlantic", 16, {2, 2, 2, 4, 2, 1}},
        {"gk_continental", 24, {2, 2, 2, 8, 4, 2, 1}},
        {"gk_globe", 32, {2, 2, 2, 8, 4, 2, 1}},
    };
    for (const Case& c : cases) {
        TournamentAutoPlay::CupOutcome outcome;
        std::string error;
        std::vector<App::Single::GKStage> stages;
        // PlayCup calls this before a user match with false and before moving to the next stage
        // with true. CurStage still names the stage just completed at that moment, so Group is
        // recorded first.
        auto watch = [&](bool advancing) {
            if (advancing)
                stages.push_back(GKManager::Ins()->CurStage());
            return true;
        };
        ASSERT_TRUE(_play.PlayCup(c.id, "", outcome, error, watch)) << c.id << ": " << error;
        ASSERT_TRUE(outcome.Finished) << c.id;
        EXPECT_TRUE(outcome.UserWon) << c.id;
        EXPECT_EQ(outcome.TeamCount, c.teams);
        ASSERT_EQ(outcome.Cup->Rounds.size(), c.roundSizes.size()) << c.id;
        for (size_t i = 0; i < c.roundSizes.size(); ++i) {
            ASSERT_TRUE(outcome.Cup->Rounds[i].Matches) << c.id << " round " << i + 1;
            EXPECT_EQ(static_cast<int>(outcome.Cup->Rounds[i].Matches->size()), c.roundSizes[i]) << c.id << " round " << i + 1;
            for (auto& m : *outcome.Cup->Rounds[i].Matches) {
                EXPECT_TRUE(m->IsDone);
                // Index 3 is the first knock-out round. A group match may end level, but from here
                // on each match needs a winner.
                if (i >= 3) {
                    EXPECT_NE(m->GoalA, m->GoalB);
                }
            }
        }
        EXPECT_EQ(KnockOutMatchesOfFirstRound(c.teams), c.roundSizes[3]);
        // Group stage, then each knock-out stage but the final.
        ASSERT_EQ(stages.size(), c.roundSizes.size() - 3) << c.id;
        // The three group rounds count as one stage and nothing follows the final, hence the size
        // less three: the seven rounds of gk_globe give four advances, from Group, RoundOf16,
        // QuarterFinals and SemiFinals.
        EXPECT_EQ(stages.front(), App::Single::GKStage::Group);
        const auto second = c.teams == 8 ? App::Single::GKStage::SemiFinals
                            : c.teams >= 24 ? App::Single::GKStage::RoundOf16
                                            : App::Single::GKStage::QuarterFinals;
        if (stages.size() > 1) {
            EXPECT_EQ(stages[1], second) << c.id;
        }
    }
    // Both totals build up over the five cups, since the store is not wiped between cases; 500
    // coins for five wins averages 100 a cup.
    EXPECT_EQ(ModeManager::Ins()->GetCup(), 5);
    EXPECT_EQ(ModeManager::Coin(), 500);
}

// A third place cannot be forced with the debug switches, so seeds are tried in turn until the
// simulated results give one, and the checks run for that seed only.
TEST_F(TournamentPlay, APlayoffTeamOfATwelveTeamCupMeetsTheOtherInTheLastMatch)
{
    // Third in the group every time: the user takes a play-off place.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::PlayerPrefs::DeleteAll(); // the cup stopped half-way is not resumed
        engine::Random::Seed(seed);
        TournamentAutoPlay::CupOutcome outcome;
        std::string error;
        // Matches are let through and the run is refused at the first advance, while the stage is
        // still Group. The final group table and the play-off flags can then be read before the
        // next round begins.
        ASSERT_TRUE(_play.PlayCup("gk_andes", "", outcome, error, [](bool advancing) {
            if (!advancing)
                return true;
            return GKManager::Ins()->CurStage() != App::Single::GKStage::Group;
        })) << error;
        auto& userGroup = *outcome.Cup->GetUserGroup();
        auto user = outcome.Cup->GetUserTeam();

        // A finished cup means the user went out in the group. Index 2 is third place, as the
        // group's teams stand in table order by now.
        if (outcome.Finished || userGroup.Teams[2] != user)
            continue;
        ASSERT_TRUE(user->IsPlayoff);
        ASSERT_TRUE(user->IsQualified);
        // The group's first team is expected to lack the flag that the third-placed user carries,
        // so IsQualified must not be read as a plain sign of a high enough finish.
        EXPECT_FALSE(userGroup.Teams[0]->IsQualified);
        EXPECT_EQ(outcome.Cup->PlayoffTeams.size(), 2u);
        // The order matters as well as the membership: the user has to stand first of the two.
        EXPECT_EQ(outcome.Cup->PlayoffTeams[0], user);
        return;
    }
    // Running out of seeds is reported as skipped, so a change in the random sequence neither
    // fails the test nor lets it pass without having checked anything.
    GTEST_SKIP() << "no seed put the user third";
}

// Plays a cup up to a chosen match, then asks for the same cup again. The second run has to pick
// up the save, keep the user's team and go on to win.
TEST_F(TournamentPlay, ACupRestoredHalfWayReachesItsEnd)
{
    SetSwitch("local_debug_is_user_always_win", true);
    // With each match won, 1 stops inside the group stage, 3 stops before the round of 16 and 5
    // before the semi-final, so saves from both kinds of stage are restored.
    for (int stopAfter : {1, 3, 5}) {
        engine::PlayerPrefs::DeleteAll();
        // The wipe just above removes the stored switches too, so the forced win has to be set
        // again on each pass.
        SetSwitch("local_debug_is_user_always_win", true);
        int matches = 0;
        TournamentAutoPlay::CupOutcome first;
        std::string error;
        ASSERT_TRUE(_play.PlayCup("gk_globe", "FRA", first, error, [&](bool advancing) {
            // Advances return early and leave the counter alone. With stopAfter at 1 the first
            // match sees 0 < 1 and is played, the second sees 1 < 1 and stops the run.
            return advancing || matches++ < stopAfter;
        })) << error;
        ASSERT_FALSE(first.Finished);
        ASSERT_TRUE(first.Cup->HasSavedData());

        // A new manager, as after leaving the schedule or restarting the game.
        TournamentAutoPlay::CupOutcome second;
        ASSERT_TRUE(_play.PlayCup("gk_globe", "", second, error)) << error;
        // A different cup object shows that the second run was rebuilt from the store and did not
        // simply carry on with the first one.
        EXPECT_NE(second.Cup, first.Cup);
        EXPECT_TRUE(second.Finished);
        EXPECT_TRUE(second.UserWon) << "stopped after " << stopAfter;
        EXPECT_EQ(second.UserTeamId, "FRA");
        EXPECT_TRUE(_log.Contains("[IEUpdate] _curLeague has saved data"));
    }
}

// Covers a save made between two stages: the round is played and the user is through, but the move
// to the next stage has not happened yet.
TEST_F(TournamentPlay, RestoringAfterAQualifiedRoundOffersTheNextStageAgain)
{
    SetSwitch("local_debug_is_user_always_win", true);
    int advances = 0;
    TournamentAutoPlay::CupOutcome first;
    std::string error;
    // Stop once the quarter-finals have been played and qualified.
    ASSERT_TRUE(_play.PlayCup("gk_atlantic", "", first, error, [&](bool advancing) {
        // Matches pass without touching the counter. The advance out of the group makes it 1 and
        // goes ahead; the one out of the quarter-finals makes it 2 and is refused.
        return !advancing || ++advances < 2;
    })) << error;
    ASSERT_FALSE(first.Finished);
    ASSERT_EQ(GKManager::Ins()->CurStage(), App::Single::GKStage::QuarterFinals);

    // The manager is created, given one frame, and only then fetched and used; keep that order
    // when copying these steps.
    ModeManager::Ins()->CreateGKManager();
    _game.RunFrames(1);
    GKManager* gk = GKManager::Ins();
    auto cup = gk->GetLeagueByID("gk_atlantic");
    gk->SetLeague(cup);
    // The recorder also holds the dialogs of the first run, so the count is taken here to tell
    // apart the one shown by the restore.
    const size_t dialogsBefore = _dialogs.Requests().size();
    ASSERT_TRUE(_play.RunToEnd(*gk, gk->IEUpdate()));
    // Restoring must leave the advance pending and not carry it out: the flag is set while the
    // stage is still the one that was played.
    EXPECT_TRUE(gk->FlagAdvance);
    EXPECT_EQ(gk->CurStage(), App::Single::GKStage::QuarterFinals);
    EXPECT_EQ(cup->QualifiedTeams.size(), 4u); // the four quarter-final winners
    ASSERT_EQ(_dialogs.Requests().size(), dialogsBefore + 1);
    EXPECT_EQ(_dialogs.Requests().back().Dialog, "MsgDialog");
    // The text names the stage ahead, the semi-finals, although the current stage is the
    // quarter-finals.
    EXPECT_EQ(_dialogs.Requests().back().Message, App::LanguageManager::LoadLanguage(App::LanguageManager::LanguageType::English).MsgDialog_Qualification_SemiFinals);
}

// For each case the user wins up to one stage and loses there, or wins throughout, and the
// messages shown on the way must match the list exactly, in order.
TEST_F(TournamentPlay, EachCupMessageNamesTheRoundReached)
{
    using Stage = App::Single::GKStage;
    const Language en = App::LanguageManager::LoadLanguage(App::LanguageManager::LanguageType::English);
    // These references point into the language object above, which therefore has to live as long
    // as they do.
    const std::string& groups = en.MsgDialog_Qualification;
    const std::string& toQF = en.MsgDialog_Qualification_QuarterFinals;
    const std::string& toSF = en.MsgDialog_Qualification_SemiFinals;
    const std::string& toF = en.MsgDialog_Qualification_Final;
    struct Case {
        const char* id;
        std::optional<Stage> loseIn; // none: the user wins the cup
        std::vector<std::string> messages;
    };
    // Leaving the group always shows the stageless text, whatever round comes next. That is why
    // gk_atlantic goes straight from it to the semi-final text: its quarter-finals follow the
    // group directly. A defeat adds the text of the stage it happened in.
    const Case cases[] = {
        {"gk_globe", std::nullopt, {groups, toQF, toSF, toF}},
        {"gk_globe", Stage::Group, {en.MsgDialog_FailedToAdvance}},
        {"gk_globe", Stage::RoundOf16, {groups, en.MsgDialog_FailedToAdvance_RoundOf16}},
        {"gk_globe", Stage::QuarterFinals, {groups, toQF, en.MsgDialog_FailedToAdvance_QuarterFinals}},
        {"gk_globe", Stage::SemiFinals, {groups, toQF, toSF, en.MsgDialog_FailedToAdvance_SemiFinals}},
        {"gk_globe", Stage::Final, {groups, toQF, toSF, toF, en.MsgDialog_FailedToAdvance_Final}},
        {"gk_harbour", Stage::SemiFinals, {groups, en.MsgDialog_FailedToAdvance_SemiFinals}}, // 8 teams
        {"gk_atlantic", Stage::Final, {groups, toSF, toF, en.MsgDialog_FailedToAdvance_Final}}, // 16 teams
    };
    _play.Setup();
    ASSERT_NE(App::GUIManager::Ins(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " lost in " + (c.loseIn ? std::to_string(static_cast<int>(*c.loseIn)) : "none"));
        engine::PlayerPrefs::DeleteAll();
        // The recorder is never emptied between cases, so this index marks where the messages of
        // the current case start.
        const size_t before = _dialogs.Requests().size();
        TournamentAutoPlay::CupOutcome outcome;
        std::string error;
        ASSERT_TRUE(_play.PlayCup(c.id, "", outcome, error, [&](bool advancing) {
            if (!advancing) {
                // Both switches are written before each match, so exactly one of them is on and no
                // value from an earlier match or case lingers.
                const bool lose = c.loseIn && GKManager::Ins()->CurStage() == *c.loseIn;
                SetSwitch("local_debug_is_user_always_win", !lose);
                SetSwitch("local_debug_is_user_always_lose", lose);
            }
            return true;
        })) << error;
        ASSERT_TRUE(outcome.Finished);
        EXPECT_EQ(outcome.UserWon, !c.loseIn);
        bool endDialog = false;
        // The end-of-cup dialog is searched for by its name, because the expected messages do not
        // include it.
        for (size_t i = before; i < _dialogs.Requests().size(); ++i)
            endDialog = endDialog || _dialogs.Requests()[i].Dialog == "EndLeagueDialog";
        EXPECT_EQ(_dialogs.Messages(before), c.messages);
        EXPECT_EQ(endDialog, !c.loseIn) << "only the winner gets the end-of-cup dialog";
    }
    SetSwitch("local_debug_is_user_always_win", false);
    SetSwitch("local_debug_is_user_always_lose", false);
}

// The text lookup is static and takes the language as an argument, so this test needs neither the
// fixture nor a running game.
TEST(CupMessages, ALanguageFileWithoutARoundsTextFallsBackToTheStagelessOne)
{
    Language partial;
    partial.MsgDialog_Qualification = "through";
    partial.MsgDialog_FailedToAdvance = "out";
    partial.MsgDialog_Qualification_SemiFinals = "to the semis";
    // The stage passed in is the one just played. Success in the quarter-finals looks for the
    // semi-final text, which is set. Success in the round of 16 would need the quarter-final text
    // and defeat in the final its own text; both are unset, so the general ones are used.
    EXPECT_EQ(GKManager::QualificationText(partial, App::Single::GKStage::QuarterFinals, true), "to the semis");
    EXPECT_EQ(GKManager::QualificationText(partial, App::Single::GKStage::RoundOf16, true), "through");
    EXPECT_EQ(GKManager::QualificationText(partial, App::Single::GKStage::Final, false), "out");
}

// A damaged save must neither block the cup nor be thrown away: the cup is played from the start
// and the old text stays available under another key.
TEST_F(TournamentPlay, AnUnreadableSaveIsKeptAsideAndTheCupStartsAfresh)
{
    ModeManager* mode = nullptr;
    _play.Setup();
    mode = ModeManager::Ins();
    mode->CurLeagueMode = ModeManager::LeagueMode::GK;
    // The JSON stops inside an array that is never closed, so it cannot be parsed. The progress
    // stored beside it makes the cup look part-played.
    ExtendedPrefs::SetString("local_sgk_saved_league_gk_harbour", "{\"Groups\": [");
    ExtendedPrefs::SetFloat("local_sgk_saved_league_progress_gk_harbour", 0.4f);

    TournamentAutoPlay::CupOutcome outcome;
    std::string error;
    ASSERT_TRUE(_play.PlayCup("gk_harbour", "", outcome, error)) << error;
    EXPECT_TRUE(outcome.Finished);
    EXPECT_TRUE(_log.Contains(engine::LogPriority::Error, "the saved copy cannot be read"));
    // The text has to be kept character for character, and to be there still after the new cup has
    // run to its end.
    EXPECT_EQ(ExtendedPrefs::GetString("local_sgk_unreadable_saved_league_gk_harbour", ""), "{\"Groups\": [");
}

TEST_F(TournamentPlay, CustomCupsComeFromTheirKeysAfterTheShippedOnes)
{
    _play.Setup();
    ModeManager* mode = ModeManager::Ins();
    mode->CurLeagueMode = ModeManager::LeagueMode::GK;
    const std::vector<GKLeague> shipped = TournamentData::LoadGKLeagues();
    ASSERT_FALSE(shipped.empty());
    // Builds a valid definition from the first shipped cup. The required cup is one this test
    // never wins, so the later unlock check passes only if custom cups ignore that requirement.
    auto definition = [&](const std::string& id, const std::string& name) {
        GKLeague cup = shipped.front();
        cup.Id = id;
        cup.Name = name;
        cup.RequiredLeagueId = "never_won";
        cup.IsCustom = true;
        return App::RecordFormat::ToText(cup);
    };
    // A definition only; a definition with a saved copy, which wins; an
    // unreadable one, which is left out.
    ExtendedPrefs::SetString("local_cl_ids_sgk", R"(["mine", "", "resumed", "broken"])");
    ExtendedPrefs::SetString("local_sgk_saved_custom_league_mine", definition("mine", "My Cup"));
    ExtendedPrefs::SetString("local_sgk_saved_custom_league_resumed", definition("resumed", "Old Name"));
    ExtendedPrefs::SetString("local_sgk_saved_league_resumed", definition("resumed", "Saved Name"));
    ExtendedPrefs::SetString("local_sgk_saved_custom_league_broken", "{\"Groups\": [");

    mode->CreateGKManager();
    _game.RunFrames(1);
    const auto& leagues = GKManager::Ins()->Leagues();
    // Only two of the listed ids give a usable cup. They follow the shipped ones in list order, so
    // the first custom cup sits at index shipped.size().
    ASSERT_EQ(leagues.size(), shipped.size() + 2);
    EXPECT_EQ(leagues[shipped.size()]->Name, "My Cup");
    EXPECT_EQ(leagues[shipped.size() + 1]->Name, "Saved Name");
    EXPECT_TRUE(leagues[shipped.size()]->IsUnlocked()) << "a custom cup is always open";
    EXPECT_TRUE(_log.Contains(engine::LogPriority::Error, "custom cup broken cannot be read"));

    TournamentAutoPlay::CupOutcome outcome;
    std::string error;
    ASSERT_TRUE(_play.PlayCup("mine", "", outcome, error)) << error;
    EXPECT_TRUE(outcome.Finished);

    // A list that is not JSON: logged, and only the shipped cups are listed.
    ExtendedPrefs::SetString("local_cl_ids_sgk", "mine,resumed");
    mode->CreateGKManager();
    _game.RunFrames(1);
    // The definitions are still in the store, but without a readable id list nothing leads to
    // them.
    EXPECT_EQ(GKManager::Ins()->Leagues().size(), shipped.size());
    EXPECT_TRUE(_log.Contains(engine::LogPriority::Error, "ex="));
}

TEST_F(TournamentPlay, AForcedLevelKnockOutResultPutsTheUserOut)
{
    SetSwitch("local_debug_is_user_always_draw", true);
    TournamentAutoPlay::CupOutcome outcome;
    std::string error;
    ASSERT_TRUE(_play.PlayCup("gk_harbour", "", outcome, error)) << error;
    EXPECT_TRUE(outcome.Finished);
    EXPECT_FALSE(outcome.UserWon);
    // The cup is over for the user without a champion being named, so code that sees Finished must
    // still expect Champion to be null.
    EXPECT_EQ(outcome.Champion, nullptr);
}

TEST_F(TournamentPlay, EveryShippedLeaguePlaysToItsEndAndPaysOnce)
{
    int completions = 0;
    int lastPos = -1;
    struct Counter {
        int* count;
        int* pos;
        void On(int32_t p) { ++*count; *pos = p; }
    } counter{&completions, &lastPos};
    // The handler counts how often a league reports its completion and keeps the position
    // reported, which is then compared with the outcome.
    App::AppActions::CompleteRRLeague().Add(&counter, &Counter::On);
    bool first = true;
    for (const auto& shipped : TournamentData::LoadRRLeagues()) {
        // One league match by match; the others through the debug bulk
        // simulation, which keeps the run short and still ends each league.
        SetSwitch("local_debug_is_league_simulated", !first);
        first = false;
        // Reset for each league, so that a count of 1 means this league reported once and not that
        // an earlier one did.
        completions = 0;
        TournamentAutoPlay::LeagueOutcome outcome;
        std::string error;
        ASSERT_TRUE(_play.PlayLeague(shipped.Id, "", outcome, error)) << shipped.Id << ": " << error;
        ASSERT_TRUE(outcome.Finished);
        EXPECT_EQ(completions, 1) << shipped.Id;
        EXPECT_EQ(lastPos, outcome.UserPosition);
        EXPECT_GE(outcome.UserPosition, 1);
        EXPECT_LE(outcome.UserPosition, 20);
        // Twenty teams meeting home and away play 2 x 19 = 38 rounds. Each team plays in each
        // round, so its wins, draws and defeats must also add up to 38, in bulk simulation too.
        ASSERT_EQ(outcome.League->Rounds.size(), 38u);
        for (auto& t : outcome.League->Teams)
            EXPECT_EQ(t->WinCount + t->DrawCount + t->LoseCount, 38) << t->Id;
        EXPECT_FALSE(outcome.League->HasSavedData());
    }
    // Removal takes the same object and method as the registration; the counter is a local and
    // must not stay registered after the test.
    App::AppActions::CompleteRRLeague().Remove(&counter, &Counter::On);
}

TEST_F(TournamentPlay, SavesStoreTheirProgressAsTwoDecimals)
{
    std::string error;
    // A 16-team cup stopped after its first round: 1 of 6 rounds.
    int matches = 0;
    TournamentAutoPlay::CupOutcome cup;
    ASSERT_TRUE(_play.PlayCup("gk_atlantic", "", cup, error, [&](bool advancing) {
        return advancing || matches++ < 1;
    })) << error;
    ASSERT_FALSE(cup.Finished);
    // One of six rounds is 0.1667, stored as the text 0.17. The cup's own progress is expected to
    // be the rounded value as well, not the exact fraction.
    EXPECT_EQ(ExtendedPrefs::GetString("local_sgk_saved_league_progress_gk_atlantic", ""), "0.17");
    EXPECT_FLOAT_EQ(cup.Cup->GetProgress(), 0.17f);
    std::string parseError;
    auto stored = GKLeague::ParseSave(ExtendedPrefs::GetString("local_sgk_saved_league_gk_atlantic", ""), parseError);
    ASSERT_TRUE(stored) << parseError;
    // Round ids start at 1, and the save already points at the round to be played next, not at the
    // one just finished.
    EXPECT_EQ(stored->CurRoundId, 2);
    EXPECT_TRUE(stored->IsPlayed);

    // A league stopped after three rounds: 3 of 38.
    matches = 0;
    TournamentAutoPlay::LeagueOutcome league;
    ASSERT_TRUE(_play.PlayLeague("rr_challengers", "", league, error, [&](bool advancing) {
        return advancing || matches++ < 3;
    })) << error;
    ASSERT_FALSE(league.Finished);
    // 3 / 38 is 0.0789, which rounds to 0.08.
    EXPECT_EQ(ExtendedPrefs::GetString("local_srr_saved_league_progress_rr_challengers", ""), "0.08");
    auto storedLeague = App::Single::RRLeague::ParseSave(
        ExtendedPrefs::GetString("local_srr_saved_league_rr_challengers", ""), parseError);
    ASSERT_TRUE(storedLeague) << parseError;
    EXPECT_EQ(storedLeague->FinishedRoundCount(), 3);
    EXPECT_FALSE(storedLeague->IsPlayed) << "a league never marks itself played";
}

TEST_F(TournamentPlay, ALeagueRestoredInRoundTwelveShowsThatRound)
{
    int matches = 0;
    TournamentAutoPlay::LeagueOutcome first;
    std::string error;
    ASSERT_TRUE(_play.PlayLeague("rr_challengers", "GRE", first, error, [&](bool advancing) {
        // The counter lets through values 0 to 10, which is eleven matches, and stops the run
        // ahead of round twelve.
        return advancing || matches++ < 11;
    })) << error;
    ASSERT_FALSE(first.Finished);

    // The restore is done by hand here, without PlayLeague, so that the state right after loading
    // can be examined before another match changes it.
    ModeManager::Ins()->CurLeagueMode = ModeManager::LeagueMode::RR;
    ModeManager::Ins()->CreateRRManager();
    _game.RunFrames(1);
    RRManager* rr = RRManager::Ins();
    std::shared_ptr<App::Single::RRLeague> league;
    for (auto& l : rr->Leagues())
        if (l->Id == "rr_challengers")
            league = l;
    rr->SetLeague(league);
    ASSERT_TRUE(_play.RunToEnd(*rr, rr->IEUpdate()));
    ASSERT_NE(rr->CurRound(), nullptr);
    EXPECT_EQ(rr->CurRound()->Id, 12);
    auto user = league->GetUserTeam();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Id, "GRE");
    EXPECT_EQ(user->WinCount + user->DrawCount + user->LoseCount, 11);
    // The table kept with round twelve has to equal one taken now from the league's teams, that
    // is, the standings after eleven rounds.
    EXPECT_EQ(rr->CurRound()->SnapshotTeams, App::MatchSimulation::GetTeamsSnapshot(league->Teams));
    // This compares pointers, not team ids. A restored match has to refer to the league's own team
    // objects; with separate copies, a result would not reach the standings.
    for (auto& round : league->Rounds)
        for (auto& m : round.Matches)
            EXPECT_TRUE(m->TeamA == *std::find(league->Teams.begin(), league->Teams.end(), m->TeamA));

    // The rest of the league in one go (the debug bulk simulation), then its last round.
    SetSwitch("local_debug_is_league_simulated", true);
    TournamentAutoPlay::LeagueOutcome second;
    ASSERT_TRUE(_play.PlayLeague("rr_challengers", "", second, error)) << error;
    EXPECT_TRUE(second.Finished);
    EXPECT_EQ(second.UserTeamId, "GRE");
}

TEST_F(TournamentPlay, BulkLeagueSimulationLeavesTheLastRoundForTheUser)
{
    SetSwitch("local_debug_is_league_simulated", true);
    std::vector<int> rounds;
    TournamentAutoPlay::LeagueOutcome outcome;
    std::string error;
    ASSERT_TRUE(_play.PlayLeague("rr_old_continent", "", outcome, error, [&](bool) {
        // Records the round at each callback. A single entry of 38 means rounds 1 to 37 were
        // already simulated when the user was first asked to play.
        rounds.push_back(RRManager::Ins()->CurRound()->Id);
        return true;
    })) << error;
    EXPECT_TRUE(outcome.Finished);
    EXPECT_EQ(rounds, std::vector<int>{38}); // one match for the user, then the end
}

} // namespace

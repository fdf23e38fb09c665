// The autoplay user.
#include "shell/automation/AutoPlayer.h"

#include "base/Debug.h"
#include "engine/app/Engine.h"
#include "engine/core/ProcessMemory.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "persistence/LocalData.h"
#include "screens/ConfirmDialogLoader.h"
#include "screens/DialogLoader.h"
#include "screens/GUIManager.h"
#include "screens/HomeSMLoader.h"
#include "screens/LeaguesSMLoader_ItemLoader.h"
#include "screens/TeamsSMLoader_ItemLoader.h"
#include "shell/AppManager.h"
#include "shell/SMManager.h"
#include "shell/automation/AutomationAnswer.h"
#include "tournaments/GKLeague.h"
#include "tournaments/GKManager.h"
#include "tournaments/Match.h"
#include "tournaments/ModeManager.h"
#include "tournaments/RRLeague.h"
#include "tournaments/RRManager.h"
#include "tournaments/TournamentData.h"
#include "tournaments/Team.h"

#include <vector>

namespace App {
namespace {

template <class T>
T* PickRandom(const std::vector<T*>& items)
{
    if (items.empty())
        return nullptr;
    // Relies on Range leaving out its upper bound: three items draw 0, 1 or 2, and the empty list
    // has been dealt with above.
    return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}

// Where a cup exit leaves the user: 1 for the champion, 2 for the finalist...
int CupPosition(Single::GKStage stage, bool champion, int teamCount)
{
    // Tested before the stage, because a champion also ends in a stage that would otherwise rank
    // as a losing one.
    if (champion)
        return 1;
    // Gives the best place shared by those who lose in a stage. Four teams lose in the
    // quarter-finals and take places 5 to 8, so the result is 5. In the default case half the
    // field is taken to have gone further: 32 teams give 17.
    switch (stage) {
    case Single::GKStage::Final: return 2;
    case Single::GKStage::SemiFinals: return 3;
    case Single::GKStage::QuarterFinals: return 5;
    case Single::GKStage::RoundOf16: return 9;
    default: return teamCount / 2 + 1;
    }
}

DemoSummary::CupExit CupExitOf(Single::GKStage stage, bool champion, bool outInTheGroups)
{
    using Exit = DemoSummary::CupExit;
    if (champion)
        return Exit::Champion;
    if (outInTheGroups)
        return Exit::Groups;
    switch (stage) {
    case Single::GKStage::Final: return Exit::Final;
    case Single::GKStage::SemiFinals: return Exit::SemiFinals;
    case Single::GKStage::QuarterFinals: return Exit::QuarterFinals;
    case Single::GKStage::RoundOf16: return Exit::RoundOf16;
    default: return Exit::Groups;
    }
}

} // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine, GameAutomation& game, int tournaments, LineWriter writeLine,
                       Output output)
    : _engine(engine), _game(game), _left(tournaments), _writeLine(std::move(writeLine)), _output(output)
{
    LocalData::Debug_IsMatchSimulated().SetValue(true);
    // The hook captures `this`, which is why the destructor has to remove it and why the engine
    // must outlive the player.
    _hookId = _engine.AddHook(engine::FramePhase::Input, [this] { OnInputPhase(); });
}

AutoPlayer::~AutoPlayer()
{
    _engine.RemoveHook(_hookId);
}

// Sends the press alone and stores its point; OnInputPhase sends the release on the next input
// frame, at that same point even if the object has moved. A reachable target counts as progress
// and clears the stuck reason. A null or unreachable object returns false and changes nothing, so
// callers can try again.
bool AutoPlayer::Tap(engine::GameObject* object)
{
    if (!object)
        return false;
    TapTarget t = _game.TargetOf(object, object->Name());
    if (!t.found)
        return false;
    _framesWithoutProgress = 0;
    _stuckReason.clear();
    _game.InjectPointer(PointerPhase::Down, t.x, t.y);
    _releasePending = true;
    _releaseX = t.x;
    _releaseY = t.y;
    return true;
}

void AutoPlayer::RememberCup()
{
    auto* manager = Single::GKManager::Ins();
    auto league = manager ? manager->CurLeague() : nullptr;
    if (!league)
        return;
    // Once the league no longer yields a user team, the values from the last frame that did are
    // kept for Report.
    if (TeamPtr user = league->GetUserTeam()) {
        _cupTeam = user->Id;
        _cupTeamName = user->Name;
        _cupTeamCount = static_cast<int>(league->GetTeams().size());
    }
}

void AutoPlayer::WatchProgress()
{
    // Only a screen that found nothing to pick counts: waiting for the
    // backend or a fade is not being stuck.
    if (_stuckReason.empty()) {
        _framesWithoutProgress = 0;
        return;
    }
    // The reason stays set until a Tap succeeds, so this counts consecutive frames: with
    // STUCK_FRAMES at 3600, the 3600th such frame quits.
    if (++_framesWithoutProgress < STUCK_FRAMES)
        return;
    // Always written: a release build logs nothing else, and a soak run
    // must not spin at full speed for ever.
    Debug::LogForce("[AutoPlayer] stuck on the " + _game.ScreenState() + " screen: " + _stuckReason + "; stopping");
    _stuckReason.clear();
    _engine.Quit(CANNOT_PLAY_EXIT_STATUS);
}

bool AutoPlayer::StopOnDataFault()
{
    // The full check runs once, on the first input frame. Its result can be dropped because
    // FirstFault is asked right after it, and again on every later frame.
    if (!_dataChecked) {
        _dataChecked = true;
        (void)Single::TournamentData::CheckShippedFiles();
    }
    // A loader may also meet a file gone bad later in the run.
    auto fault = Single::TournamentData::FirstFault();
    if (!fault)
        return false;
    // Always written: a release build logs nothing else.
    Debug::LogForce("[AutoPlayer] cannot play: the tournament data file " + fault->file + " (in " +
                    engine::Resources::Root().string() + ") " + fault->problem + "; stopping");
    _engine.Quit(CANNOT_PLAY_EXIT_STATUS);
    // Makes OnInputPhase return at once from now on, so the message is logged once even if more
    // frames run before the engine quits.
    _stopped = true;
    return true;
}

// A user match is over once the flow shows its end; its goals are final then.
void AutoPlayer::RememberMatch()
{
    SMManager* sm = SMManager::Ins();
    AppManager* app = AppManager::Ins();
    if (!sm || sm->CSM() != SMManager::SM::Endmatch || !app || !app->CurMatch)
        return;
    const Match& match = *app->CurMatch;
    // The end state lasts for many frames, and comparing the match object records it just once. A
    // match still lacking a team is not marked as recorded, so it is looked at again on the next
    // frame.
    if (_lastMatch.get() == &match || !match.TeamA || !match.TeamB)
        return;
    _lastMatch = app->CurMatch;
    _matches.push_back({match.TeamA->Name, match.TeamB->Name, match.GoalA, match.GoalB, match.TeamA->IsUser});
}

// Observes first and acts last, so what Act changes is seen by the watchers on the next frame. A
// tap spans several frames: press on frame 0, release on frame 1, the cooldown of 6 counted down
// on frames 2 to 7, and the next action on frame 8.
void AutoPlayer::OnInputPhase()
{
    if (_stopped || StopOnDataFault())
        return;
    WatchProgress();
    RememberCup();
    RememberMatch();
    // Comes before the cooldown and before Act, so no second press can start while the first is
    // still held.
    if (_releasePending) {
        _game.InjectPointer(PointerPhase::Up, _releaseX, _releaseY);
        _releasePending = false;
        _cooldown = ACTION_INTERVAL_FRAMES;
        return;
    }
    if (_cooldown > 0) {
        --_cooldown;
        return;
    }
    Act();
}

void AutoPlayer::Act()
{
    SMManager* sm = SMManager::Ins();
    GUIManager* gui = GUIManager::Ins();
    if (!sm || !gui || gui->IsLocked())
        return;
    // Reached after the last report, or at once when the player was created with a count of zero
    // or less.
    if (_left <= 0) {
        _engine.Quit(0);
        return;
    }

    // Yes to every question, and every message read.
    const auto dialogs = gui->OpenDialogs();
    // An open dialog takes precedence over the screen below, and the last in the list is answered
    // first. One that offers neither button gets no tap and is looked at again on the next frame.
    if (!dialogs.empty()) {
        DialogLoader* top = dialogs.back();
        if (auto* confirm = dynamic_cast<ConfirmDialogLoader*>(top); confirm && confirm->GetRefs().yesBtn)
            Tap(confirm->GetRefs().yesBtn->GetGameObject());
        else if (top->GetFrame().closeBtn)
            Tap(top->GetFrame().closeBtn->GetGameObject());
        return;
    }

    switch (sm->CSM()) {
    case SMManager::SM::Home: {
        // Passing through Home is what allows the Leagues screen to start a new tournament and
        // Report to run again.
        _reported = false;
        auto* home = engine::FindObjectOfType<HomeSMLoader>();
        if (!home)
            return;
        const bool cups = engine::Random::Range(0, 2) == 0;
        engine::Button* button = cups ? home->GetRefs().playGKBtn.Get() : home->GetRefs().playRRBtn.Get();
        _mode = cups ? "GK" : "RR";
        if (button)
            Tap(button->GetGameObject());
        return;
    }
    case SMManager::SM::Leagues: {
        // After a report this screen is only a stop on the way back to Home, so each new
        // tournament begins with a fresh choice of mode.
        if (_reported) {
            sm->ChangeSM(SMManager::SM::Home); // as the back button does
            _cooldown = ACTION_INTERVAL_FRAMES;
            return;
        }
        std::vector<engine::GameObject*> open;
        for (auto* item : engine::FindObjectsOfType<LeaguesSMLoader_ItemLoader>()) {
            // An item carries either a cup or a league. The cast gives both branches of the
            // conditional the common base pointer type.
            const Single::League* league = item->MyGKLeague ? static_cast<const Single::League*>(item->MyGKLeague.get())
                                                            : item->MyRRLeague.get();
            // Items that TargetOf cannot find are left out before the draw, since Tap would refuse
            // them and waste the pick.
            if (league && league->IsUnlocked() && _game.TargetOf(item->GetGameObject(), "").found)
                open.push_back(item->GetGameObject());
        }
        // Read before the tap, so coins spent or gained from entering the tournament onwards count
        // in the reported difference.
        _coinsAtStart = Single::ModeManager::Coin();
        if (!Tap(PickRandom(open)))
            _stuckReason = "no tournament to play; the cup or league data is missing or damaged";
        return;
    }
    case SMManager::SM::Teams: {
        std::vector<engine::GameObject*> rows;
        for (auto* row : engine::FindObjectsOfType<TeamsSMLoader_ItemLoader>())
            if (_game.TargetOf(row->GetGameObject(), "").found)
                rows.push_back(row->GetGameObject());
        // With no reachable row PickRandom returns null and Tap fails, which sets the reason that
        // WatchProgress counts. Act tries again on each following frame, and a successful tap
        // clears the reason.
        if (!Tap(PickRandom(rows)))
            _stuckReason = "no team to pick; the team data is missing or damaged";
        return;
    }
    case SMManager::SM::GKSchedule:
    case SMManager::SM::RRSchedule:
        if (sm->CanBackWithoutConfirmation) {
            // Reported before the screen changes, while the managers still offer the finished
            // tournament as the current one.
            if (!_reported)
                Report();
            sm->ChangeSM(SMManager::SM::Leagues); // the back key's way out of a finished tournament
            _cooldown = ACTION_INTERVAL_FRAMES;
            return;
        }
        if (gui->NextBtn && gui->NextBtn->GetGameObject()->IsActiveInHierarchy())
            Tap(gui->NextBtn->GetGameObject());
        return;
    default:
        return;
    }
}

// Fills the JSON line and the summary side by side, then writes the one that _output selects.
// Missing managers, leagues or teams become empty names and zeros, so a line is still written and
// the tournament still counts.
void AutoPlayer::Report()
{
    _reported = true;
    --_left;
    AutomationJson line = AutomationJson::object();
    DemoSummary summary;
    auto* mode = Single::ModeManager::Ins();
    const bool rr = mode && mode->CurLeagueMode == Single::ModeManager::LeagueMode::RR;
    line["mode"] = rr ? "RR" : "GK";
    summary.IsLeague = rr;
    if (rr) {
        auto* manager = Single::RRManager::Ins();
        auto league = manager ? manager->CurLeague() : nullptr;
        TeamPtr user = league ? league->GetUserTeam() : nullptr;
        line["id"] = league ? league->Id : "";
        line["team"] = user ? user->Id : "";
        line["position"] = user ? user->CurPos : 0;
        summary.Name = league ? league->Name : "";
        summary.TeamName = user ? user->Name : "";
        summary.TeamCount = league ? static_cast<int>(league->Teams.size()) : 0;
        summary.Position = user ? user->CurPos : 0;
    } else {
        auto* manager = Single::GKManager::Ins();
        auto league = manager ? manager->CurLeague() : nullptr;
        const bool champion = manager && !manager->FlagFailedToAdvance && league && league->IsDone();
        const int position = manager ? CupPosition(manager->CurStage(), champion, _cupTeamCount) : 0;
        line["id"] = league ? league->Id : "";
        // Comes from RememberCup rather than from the league, whose groups may already be empty by
        // now.
        line["team"] = _cupTeam;
        line["position"] = position;
        summary.Name = league ? league->Name : "";
        summary.TeamName = _cupTeamName;
        summary.TeamCount = _cupTeamCount;
        summary.Exit = CupExitOf(manager ? manager->CurStage() : Single::GKStage::Group, champion,
                                 manager && manager->FlagFailedToAdvance);
        // Forgotten after use, so that the next cup cannot report this one's team.
        _cupTeam.clear();
        _cupTeamName.clear();
        _cupTeamCount = 0;
    }
    // A net change: 500 coins at the start and 650 now give 150, and it is negative when more was
    // spent than won.
    const int coins = Single::ModeManager::Coin() - _coinsAtStart;
    line["coins"] = coins;
    summary.Coins = coins;
    summary.Matches = std::move(_matches);
    // A moved-from vector is valid but its contents are unspecified, so the clear guarantees that
    // the next tournament starts with no matches.
    _matches.clear();
    // Soak runs watch this grow (or not) from one tournament to the next.
    line["peakRssKb"] = engine::ProcessMemory::PeakResidentKb();
    if (_output == Output::Summary) {
        std::string text = summary.ToText();
        // Drops a single final newline; the line breaks between the summary's lines stay in the
        // text given to the writer.
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        _writeLine(text);
    } else {
        _writeLine(AutomationAnswer::ToLine(line));
    }
}

} // namespace App

// Mode, selection, rewards and the user's coin, cup and shot counters.
#include "tournaments/ModeManager.h"

#include "base/AppActions.h"
#include "base/AppConstants.h"
#include "base/DialogPresenter.h"
#include "base/MatchTurn.h"
#include "base/ScreenFlow.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "online/FBWrapper.h"
#include "persistence/ExtendedPrefs.h"
#include "persistence/UserData.h"
#include "tournaments/GKManager.h"
#include "tournaments/League.h"
#include "tournaments/RRManager.h"
#include "tournaments/TournamentPrefs.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace App::Single {
namespace {

using Legacy::ExtendedPrefs;

// Builds a factory that creates a named object under the given parent and adds the manager
// component to it. The factory keeps only the pointer to the name, so the text must outlive it, as
// a string literal does.
template <class Manager>
engine::PrefabFactory ManagerPrefab(const char* name)
{
    return [name](engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::Create(name, parent);
        object->AddComponent<Manager>();
        return object;
    };
}

std::string ModePrefix(const char* gk, const char* rr)
{
    // Without a ModeManager the prefix is empty, and the keys League builds from it shrink to the
    // bare Id.
    ModeManager* mode = ModeManager::Ins();
    if (!mode)
        return {};
    switch (mode->CurLeagueMode) {
    case ModeManager::LeagueMode::GK: return gk;
    case ModeManager::LeagueMode::RR: return rr;
    }
    return {};
}

// The key holds no mode prefix, so a cup count reads the same in either league mode.
std::string CupCountKey(const std::string& leagueId)
{
    return leagueId + AppConstants::LEAGUE_CUP_COUNT_SUFFIX;
}

void ChangeScreen(ScreenFlow::SM state)
{
    if (ScreenFlow* flow = ScreenFlow::Find())
        flow->ChangeSM(state);
}

void AddToCounter(TournamentPrefs::Counter counter)
{
    TournamentPrefs::SetCounter(counter, TournamentPrefs::GetCounter(counter) + 1);
}

} // namespace

// League appends its Id: in GK mode "cup1" is stored under "local_sgk_saved_league_cup1". These
// texts are part of the stored keys, so changing one, here or in the methods below, cuts players
// off from their existing saves.
std::string ModeManager::GetSavedLeagueDataPrefix()
{
    return ModePrefix("local_sgk_saved_league_", "local_srr_saved_league_");
}

std::string ModeManager::GetSavedLeagueProgressPrefix()
{
    return ModePrefix("local_sgk_saved_league_progress_", "local_srr_saved_league_progress_");
}

std::string ModeManager::GetSavedCustomLeagueDataPrefix()
{
    return ModePrefix("local_sgk_saved_custom_league_", "local_srr_saved_custom_league_");
}

std::string ModeManager::GetUnreadableSavedLeaguePrefix()
{
    return ModePrefix("local_sgk_unreadable_saved_league_", "local_srr_unreadable_saved_league_");
}

void ModeManager::Awake()
{
    // The defaults fill only what SetManagerPrefabs has not already supplied.
    if (!_gkManagerPrefab)
        _gkManagerPrefab = ManagerPrefab<GKManager>("GKManager");
    if (!_rrManagerPrefab)
        _rrManagerPrefab = ManagerPrefab<RRManager>("RRManager");
    AppActions::StartMatch().Add(this, &ModeManager::OnStartMatch);
    AppActions::EndMatch().Add(this, &ModeManager::OnEndMatch);
    AppActions::FinishShoot().Add(this, &ModeManager::OnFinishShoot);
    AppActions::ConpleteGKLeague().Add(this, &ModeManager::OnCompleteGKLeague);
    AppActions::CompleteRRLeague().Add(this, &ModeManager::OnCompleteRRLeague);
}

void ModeManager::OnDestroy()
{
    // Mirrors the list in Awake. A handler added there needs its removal here, or the event would
    // keep a pointer to a destroyed object.
    AppActions::StartMatch().Remove(this, &ModeManager::OnStartMatch);
    AppActions::EndMatch().Remove(this, &ModeManager::OnEndMatch);
    AppActions::FinishShoot().Remove(this, &ModeManager::OnFinishShoot);
    AppActions::ConpleteGKLeague().Remove(this, &ModeManager::OnCompleteGKLeague);
    AppActions::CompleteRRLeague().Remove(this, &ModeManager::OnCompleteRRLeague);
}

void ModeManager::SetManagerPrefabs(engine::PrefabFactory gkManagerPrefab, engine::PrefabFactory rrManagerPrefab)
{
    _gkManagerPrefab = std::move(gkManagerPrefab);
    _rrManagerPrefab = std::move(rrManagerPrefab);
}

void ModeManager::CreateManager(const engine::PrefabFactory& prefab)
{
    engine::GameObject* self = GetGameObject();
    // Destroys every child, whatever it is, so that only the new manager remains; nothing else
    // should be parented to this object.
    for (engine::GameObject* child : self->Children())
        engine::Destroy(child);
    engine::Instantiate(prefab, self);
}

void ModeManager::CreateGKManager()
{
    CreateManager(_gkManagerPrefab);
}

void ModeManager::CreateRRManager()
{
    CreateManager(_rrManagerPrefab);
}

// Both leagues are taken by value because this is a coroutine: its own copies keep them alive
// across the wait, when a caller's references might be gone. If both are given, the GK league is
// used.
engine::Task ModeManager::IESelectLeague(std::shared_ptr<GKLeague> gkLeague, std::shared_ptr<RRLeague> rrLeague)
{
    std::shared_ptr<League> selected;
    if (gkLeague) {
        // The mode has to be set before HasSavedData is asked below, since the saved-progress key
        // is built from CurLeagueMode.
        CurLeagueMode = LeagueMode::GK;
        if (GKManager* manager = GKManager::Ins())
            manager->SetLeague(gkLeague);
        selected = gkLeague;
    } else if (rrLeague) {
        CurLeagueMode = LeagueMode::RR;
        if (RRManager* manager = RRManager::Ins())
            manager->SetLeague(rrLeague);
        selected = rrLeague;
    } else {
        Debug::LogError("[IESelectLeague] no selected league");
        co_return;
    }
    co_await engine::WaitForSeconds{0.1};
    // A saved tournament goes straight to its schedule; a fresh one first goes to the Teams
    // screen.
    if (selected->HasSavedData())
        ChangeScreen(gkLeague ? ScreenFlow::SM::GKSchedule : ScreenFlow::SM::RRSchedule);
    else
        ChangeScreen(ScreenFlow::SM::Teams);
    FBWrapper::Log("NewLeague");
}

void ModeManager::QuitLeague()
{
    Debug::Log("[QuitLeague]");
    // Nothing is deleted here; removing the save is left to whoever listens to this event.
    AppActions::DeleteSavedGame().Raise();
    ChangeScreen(ScreenFlow::SM::Leagues);
}

void ModeManager::OnStartMatch()
{
    // The _last fields cover one match and restart here, while the TournamentPrefs counters run on
    // from match to match.
    _lastCoin = 0;
    _lastGoalCount = 0;
    _lastMissCount = 0;
    _lastSaveCount = 0;
    AddToCounter(TournamentPrefs::Counter::Match);
}

void ModeManager::OnEndMatch()
{
    // A match that earned nothing passes 0, and IncreaseCoin then returns without writing or
    // raising UpdateCoin.
    IncreaseCoin(_lastCoin);
}

void ModeManager::OnFinishShoot(bool isFake, bool isGoal, Stadium::GoalPostArea)
{
    // Stays empty when there is no MatchTurn, which CountShot accepts.
    std::optional<MatchTurn::State> state;
    if (const MatchTurn* match = MatchTurn::Find())
        state = match->CSM();
    CountShot(isFake, isGoal, state);
}

void ModeManager::CountShot(bool isFake, bool isGoal, std::optional<MatchTurn::State> matchState)
{
    if (isFake)
        return;
    // An empty state compares unequal to both values, so both flags are false: a goal is then
    // ignored, and anything else falls through to the miss branch.
    const bool userShooting = matchState == MatchTurn::State::Shooter;
    const bool userKeeping = matchState == MatchTurn::State::Keeper;
    if (isGoal) {
        // A goal conceded by the user's keeper changes nothing.
        if (!userShooting)
            return;
        ++_lastGoalCount;
        // Shoot rises together with Goal here and with Miss below, so each counted shot of the
        // user is one or the other; saves leave Shoot alone.
        AddToCounter(TournamentPrefs::Counter::Goal);
        AddToCounter(TournamentPrefs::Counter::Shoot);
    } else if (userKeeping) {
        ++_lastSaveCount;
        AddToCounter(TournamentPrefs::Counter::Save);
    } else {
        ++_lastMissCount;
        AddToCounter(TournamentPrefs::Counter::Miss);
        AddToCounter(TournamentPrefs::Counter::Shoot);
    }
}

int32_t ModeManager::Coin()
{
    return TournamentPrefs::Coin();
}

void ModeManager::SetCoin(int32_t coin)
{
    TournamentPrefs::SetCoin(coin);
}

void ModeManager::IncreaseCoin(int32_t amount)
{
    if (amount == 0)
        return;
    // Saturating: a balance never wraps around, whatever was granted.
    const int64_t wanted = int64_t {Coin()} + amount;
    // The sum is made in 64 bits so it cannot overflow before the clamp. Spending is held too: a
    // balance of 50 with an amount of -80 gives -30, which is stored as 0 and logged.
    const int32_t balance = static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, UserData::MAX_COIN));
    if (balance != wanted)
        Debug::LogWarning("[IncreaseCoin] the balance stops at " + std::to_string(balance), this);
    SetCoin(balance);
    // The highest balance ever held.
    if (TournamentPrefs::MaxCoin() < balance)
        TournamentPrefs::SetMaxCoin(balance);
    // Raised after both values are stored, so listeners that read them see the new balance. It
    // also goes out when the limit left the balance unchanged.
    AppActions::UpdateCoin().Raise();
}

void ModeManager::IncreaseCup(int32_t amount)
{
    if (amount == 0)
        return;
    // The cup goes to the league stored as LastLeagueId, not to one passed in, so that must still
    // be the league just won.
    const std::string id = TournamentPrefs::LastLeagueId();
    // The list records which leagues were ever won, each Id once; repeat wins only raise the
    // count. With "cup1/cup2" stored, another win of cup1 leaves the list alone and takes its
    // count from 2 to 3.
    const std::string achieved = TournamentPrefs::AchievedLeagueIds();
    if (achieved.empty())
        TournamentPrefs::SetAchievedLeagueIds(id);
    else if (!League::ListHasId(achieved, id))
        TournamentPrefs::SetAchievedLeagueIds(achieved + "/" + id);
    ExtendedPrefs::SetInt(CupCountKey(id), GetCupCount(id) + amount);
    Debug::LogSuccess("[IncreaseCup] leagueId=" + id);
    AppActions::UpdateCup().Raise();
}

int32_t ModeManager::GetCupCount(const std::string& leagueId)
{
    return ExtendedPrefs::GetInt(CupCountKey(leagueId), 0);
}

int32_t ModeManager::GetCup() const
{
    const std::string achieved = TournamentPrefs::AchievedLeagueIds();
    if (achieved.empty())
        return 0;
    std::set<std::string> counted;
    int32_t cups = 0;
    std::stringstream in(achieved);
    for (std::string id; std::getline(in, id, '/');) {
        // An Id that is repeated in the stored list counts once: "cup1/cup2/cup1" with 2 and 1
        // cups gives 3, not 5.
        if (counted.insert(id).second)
            cups += GetCupCount(id);
    }
    return cups;
}

void ModeManager::OnCompleteGKLeague()
{
    // Coins and cup are granted before the dialog is looked up, so the reward does not depend on a
    // presenter being there.
    IncreaseCoin(GK_CHAMPION_COIN);
    IncreaseCup(1);
    if (DialogPresenter* gui = DialogPresenter::Find())
        gui->PresentEndLeague(GK_CHAMPION_COIN, 1);
}

void ModeManager::OnCompleteRRLeague(int32_t pos)
{
    int32_t coins = 0;
    // Only first place earns a cup. The tests run from the top, so each range starts where the one
    // before ended: 4 to 10, then 11 to 17. From 18 down coins stays 0, IncreaseCoin does nothing,
    // and the dialog is still shown.
    if (pos == 1) {
        IncreaseCup(1);
        coins = RR_CHAMPION_COIN;
    } else if (pos == 2) {
        coins = RR_SECOND_POS_COIN;
    } else if (pos == 3) {
        coins = RR_THIRD_POS_COIN;
    } else if (pos <= 10) {
        coins = RR_TOP_10_COIN;
    } else if (pos <= 17) {
        coins = RR_TOP_17_COIN;
    }
    IncreaseCoin(coins);
    if (DialogPresenter* gui = DialogPresenter::Find())
        gui->PresentEndLeague(coins, pos);
}

// These four read the stored totals over all matches, not the _last tallies of the current one.
int32_t ModeManager::ShootCount() { return TournamentPrefs::GetCounter(TournamentPrefs::Counter::Shoot); }
int32_t ModeManager::GoalCount() { return TournamentPrefs::GetCounter(TournamentPrefs::Counter::Goal); }
int32_t ModeManager::MissCount() { return TournamentPrefs::GetCounter(TournamentPrefs::Counter::Miss); }
int32_t ModeManager::SaveCount() { return TournamentPrefs::GetCounter(TournamentPrefs::Counter::Save); }

} // namespace App::Single

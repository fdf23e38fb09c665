// What the cup and league managers share: the tournament list, the selected
// tournament, saving and deleting it when the game asks, and restoring its
// saved copy on the first update after selection. Base of GKManager and
// RRManager; each loads its own list and knows how its tournament is deleted.
#pragma once

#include "base/AppActions.h"
#include "base/Debug.h"
#include "base/ScreenFlow.h"
#include "base/Singleton.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "tournaments/TournamentPrefs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace App::Single {

template <class Derived, class LeagueT>
class TournamentManager : public Legacy::Singleton<Derived> {
public:
    using LeagueList = std::vector<std::shared_ptr<LeagueT>>;

    [[nodiscard]] const LeagueList& Leagues() const noexcept { return _leagues; }
    [[nodiscard]] const std::shared_ptr<LeagueT>& CurLeague() const noexcept { return _curLeague; }

    void SetLeague(std::shared_ptr<LeagueT> league)
    {
        _curLeague = std::move(league);
        if (!_curLeague)
            return;
        _curLeague->FlagFirstUpdate = false;
        TournamentPrefs::SetLastLeagueId(_curLeague->Id);
        Debug::Log("[SetLeague] league.Id=" + _curLeague->Id);
        // A save that cannot be read is set aside here, so the tournament
        // starts afresh with the choice of a team instead of a schedule it
        // cannot show.
        _curLeague->SetAsideUnreadableSave();
    }

    [[nodiscard]] std::shared_ptr<LeagueT> GetLeagueByID(const std::string& id) const
    {
        auto it = std::find_if(_leagues.begin(), _leagues.end(), [&](const auto& l) { return l->Id == id; });
        return it == _leagues.end() ? nullptr : *it;
    }

protected:
    enum class FirstUpdate {
        Again,      // not the first update since selection
        Fresh,      // first update, nothing saved
        Restored,   // first update, the saved copy was taken over
        Unreadable, // first update, the saved copy was set aside; back to the team choice
    };

    void Awake() override
    {
        _leagues = LoadLeagues();
        AppActions::SaveGame().Add(this, &TournamentManager::OnSaveGame);
        AppActions::DeleteSavedGame().Add(this, &TournamentManager::OnDeleteSavedGame);
    }

    void OnDestroy() override
    {
        AppActions::SaveGame().Remove(this, &TournamentManager::OnSaveGame);
        AppActions::DeleteSavedGame().Remove(this, &TournamentManager::OnDeleteSavedGame);
    }

    // The tournaments this manager lists, read once on creation.
    [[nodiscard]] virtual LeagueList LoadLeagues() = 0;
    virtual void DeleteSavedCopy(LeagueT& league) = 0;

    // On the first update after selection: takes over the saved copy (its
    // matches then point at the tournament's own teams) and tells how it went.
    [[nodiscard]] engine::Task IERestoreOnFirstUpdate(FirstUpdate& outcome)
    {
        LeagueT& league = *_curLeague;
        outcome = FirstUpdate::Again;
        if (league.FlagFirstUpdate)
            co_return;
        league.FlagFirstUpdate = true;
        if (!league.HasSavedData()) {
            Debug::Log("[IEUpdate] _curLeague has no saved data");
            outcome = FirstUpdate::Fresh;
            co_return;
        }
        Debug::Log("[IEUpdate] _curLeague has saved data");
        if (!league.Load()) {
            // Set aside by Load; the tournament starts again from the choice of a team.
            if (ScreenFlow* flow = ScreenFlow::Find())
                flow->ChangeSM(ScreenFlow::SM::Teams);
            outcome = FirstUpdate::Unreadable;
            co_return;
        }
        co_await engine::WaitForSeconds{0.1};
        league.RelinkMatchTeams();
        outcome = FirstUpdate::Restored;
    }

    LeagueList _leagues;
    std::shared_ptr<LeagueT> _curLeague;

private:
    void OnSaveGame()
    {
        if (_curLeague)
            _curLeague->Save();
    }

    void OnDeleteSavedGame()
    {
        if (_curLeague)
            DeleteSavedCopy(*_curLeague);
    }
};

} // namespace App::Single

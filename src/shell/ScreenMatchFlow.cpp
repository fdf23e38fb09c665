// The match's calls into the screens.
#include "shell/ScreenMatchFlow.h"

#include "persistence/LocalData.h"
#include "screens/GUIManager.h"
#include "shell/AppManager.h"
#include "shell/SMManager.h"
#include "tournaments/Match.h"
#include "tournaments/MatchSimulation.h"

namespace App {

// Passes the match's requests on to the singletons that do the work: SMManager for the state
// change, GUIManager for the fade and the input lock, AppManager for the current match. Each call
// fetches its singleton anew and keeps no pointer. When it is null, a command does nothing and a
// query answers false.
void ScreenMatchFlow::EndMatch()
{
    if (SMManager* sm = SMManager::Ins())
        sm->ChangeSM(SMManager::SM::Endmatch);
}

void ScreenMatchFlow::SimulateMatch(Match& match)
{
    // The debug settings are read on each call, so a change applies from the next simulated match.
    UserResultOverrides overrides;
    overrides.AlwaysWin = LocalData::Debug_IsUserAlwaysWin().GetBool();
    overrides.AlwaysDraw = LocalData::Debug_IsUserAlwaysDraw().GetBool();
    overrides.AlwaysLose = LocalData::Debug_IsUserAlwaysLose().GetBool();
    overrides.UsingOtherResult = LocalData::Debug_IsUsingOtherResult().GetBool();
    overrides.OtherResultDetail = LocalData::Debug_IsUsingOtherResultDetail().GetString();
    MatchSimulation::SimulateMatch(&match, overrides);
}

engine::Task ScreenMatchFlow::IEDoFade(bool isIn)
{
    // Without a GUIManager there is nothing to await and the task simply ends.
    if (GUIManager* gui = GUIManager::Ins())
        co_await gui->IEDoFade(isIn);
}

void ScreenMatchFlow::Lock()
{
    if (GUIManager* gui = GUIManager::Ins())
        gui->Lock();
}

void ScreenMatchFlow::Unlock()
{
    if (GUIManager* gui = GUIManager::Ins())
        gui->Unlock();
}

bool ScreenMatchFlow::IsLocked() const
{
    const GUIManager* gui = GUIManager::Ins();
    return gui && gui->IsLocked();
}

bool ScreenMatchFlow::IsDrawAllowed() const
{
    AppManager* app = AppManager::Ins();
    return app && app->CurMatch && app->CurMatch->CanDraw;
}

} // namespace App

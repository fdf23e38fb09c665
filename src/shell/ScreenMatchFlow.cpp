// The match's calls into the screens.
#include "shell/ScreenMatchFlow.h"

#include "screens/GUIManager.h"
#include "shell/AppManager.h"
#include "shell/SMManager.h"
#include "tournaments/Match.h"
#include "tournaments/MatchSimulation.h"

namespace App {

void ScreenMatchFlow::EndMatch()
{
    if (SMManager* sm = SMManager::Ins())
        sm->ChangeSM(SMManager::SM::Endmatch);
}

void ScreenMatchFlow::SimulateMatch(Match& match)
{
    MatchSimulation::SimulateMatch(&match);
}

engine::Task ScreenMatchFlow::IEDoFade(bool isIn)
{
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

bool ScreenMatchFlow::IsDrawAllowed() const
{
    AppManager* app = AppManager::Ins();
    return app && app->CurMatch && app->CurMatch->CanDraw;
}

} // namespace App

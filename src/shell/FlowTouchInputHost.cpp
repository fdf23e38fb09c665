/*
 * The callbacks look the screen flow up at each call instead of keeping a pointer, and Awake and
 * OnDestroy bracket the time in which this host is current.
 */
#include "shell/FlowTouchInputHost.h"

#include "engine/scene/GameObject.h"
#include "screens/RRScheduleSMLoader.h"
#include "shell/SMManager.h"

namespace App {

RRScheduleSMLoader* FlowTouchInputHost::ShownRRSchedule()
{
    SMManager* flow = SMManager::Ins();
    if (!flow || flow->CSM() != SMManager::SM::RRSchedule)
        return nullptr;
    engine::GameObject* screen = flow->CurrentScreen();
    // The state changes before the old screen goes, so the child found here may still belong to
    // the previous state; it then has no such component and the answer is null.
    return screen ? screen->GetComponent<RRScheduleSMLoader>() : nullptr;
}

void FlowTouchInputHost::Awake()
{
    _host.ScreenOf = [] {
        using Screen = Stadium::TouchInputHost::Screen;
        const SMManager* flow = SMManager::Ins();
        if (!flow)
            return Screen::Other;
        switch (flow->CSM()) {
        case SMManager::SM::Match: return Screen::Match;
        case SMManager::SM::RRSchedule: return Screen::RRSchedule;
        default: return Screen::Other;
        }
    };
    _host.NextRound = [] {
        if (RRScheduleSMLoader* schedule = ShownRRSchedule())
            schedule->GoNextRound();
    };
    _host.PreviousRound = [] {
        if (RRScheduleSMLoader* schedule = ShownRRSchedule())
            schedule->GoPreviousRound();
    };
    Stadium::TouchInputHost::SetCurrent(&_host);
}

void FlowTouchInputHost::OnDestroy()
{
    // Another host may have become current meanwhile, and clearing without this test would switch
    // that one off.
    if (Stadium::TouchInputHost::Current() == &_host)
        Stadium::TouchInputHost::SetCurrent(nullptr);
}

} // namespace App

// The screen flow's state as the overlay and dialogs use it: the current
// screen state and the one way to change it. The state tasks that build each
// screen belong to the screen flow itself; this holds the state asked for and
// starts closing every open dialog on a change.
#pragma once

#include "shell/Singleton.h"

#include <cstdint>

namespace App {

class SMManager : public Legacy::Singleton<SMManager> {
public:
    enum class SM : int32_t {
        Preload = 0,
        Home = 1,
        Leagues = 2,
        Teams = 3,
        GKSchedule = 4,
        GKCustomLeague = 5,
        RRSchedule = 6,
        RRCustomLeague = 7,
        Match = 8,
        Endmatch = 9,
    };

    [[nodiscard]] SM CSM() const noexcept { return _csm; }
    void SetCSM(SM state) noexcept { _csm = state; }
    // Asks for another screen; every open dialog starts closing.
    void ChangeSM(SM state);

private:
    SM _csm = SM::Preload;
};

} // namespace App

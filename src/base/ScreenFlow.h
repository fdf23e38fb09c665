// The screen flow as the layers below the application see it: the screen
// states, the current one, and the one way to change screens. SMManager
// implements it; screens, dialogs and tournament managers find it here.
#pragma once

#include "base/SceneService.h"

#include <cstdint>

namespace App {

class ScreenFlow : public Legacy::SceneService<ScreenFlow> {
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

    [[nodiscard]] virtual SM CSM() const noexcept = 0;
    // Asks for another screen; the running state task notices it.
    virtual void ChangeSM(SM state) = 0;

protected:
    ScreenFlow() = default;
    virtual ~ScreenFlow() = default;
};

} // namespace App

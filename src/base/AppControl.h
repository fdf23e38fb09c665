// What the match and the dialogs may ask of the application: the game clock
// (pause, resume, a shot's slow motion), giving up a match and starting the
// whole game again. AppManager implements it.
#pragma once

#include "base/SceneService.h"

namespace App {

class AppControl : public Legacy::SceneService<AppControl> {
public:
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    [[nodiscard]] virtual bool IsPaused() const noexcept = 0;
    virtual void DoSlowMotion(float chance, float delayTime, float slowTime) = 0;
    // Holds the game clock still (time scale 0) while a replay shows what was
    // played: nothing of the match moves meanwhile, not even a slow motion's
    // count of real seconds, so the match goes on afterwards exactly as it
    // would have. A pause or slow-motion change meanwhile applies at release.
    virtual void HoldClock() = 0;
    virtual void ReleaseClock() = 0;
    [[nodiscard]] virtual bool IsClockHeld() const noexcept = 0;
    virtual void QuitMatch() = 0;
    virtual void Restart(bool isDebugBtnEnabled) = 0;

protected:
    AppControl() = default;
    virtual ~AppControl() = default;
};

} // namespace App

// The game's event hub: named events through which parts that do not know
// each other exchange notifications (the ball tells the audio a shot ended,
// the back key reaches the application manager). Each event starts with its
// default handler as first entry, except FinishShoot, which starts empty;
// nothing ever clears them. Main thread only.
#pragma once

#include "base/GoalPostArea.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace App {

class AppActions {
public:
    AppActions() = delete;

    static engine::Event<>& ChangeMusicVol();
    static engine::Event<>& ChangeSFXVol();
    static engine::Event<>& DisconnectNet();
    static engine::Event<>& ConnectNet();
    static engine::Event<>& ShowDialog();
    // (isFake, isGoal, area)
    static engine::Event<bool, bool, Stadium::GoalPostArea>& FinishShoot();
    // (isFake)
    static engine::Event<bool>& Shoot();
    static engine::Event<>& HitPost();
    static engine::Event<>& HitGK();
    static engine::Event<>& CreateMatch();
    static engine::Event<>& StartMatch();
    static engine::Event<>& WinMatch();
    static engine::Event<>& EndMatch();
    static engine::Event<>& Whistle();
    static engine::Event<>& SaveGame();
    static engine::Event<>& DeleteSavedGame();
    static engine::Event<>& UpdateCoin();
    static engine::Event<>& UpdateCup();
    static engine::Event<>& ConpleteGKLeague();
    // (pos): the user's final table position, 1 for the champion
    static engine::Event<int32_t>& CompleteRRLeague();
    static engine::Event<>& Back();
    static engine::Event<>& Match();
    static engine::Event<>& Pause();

    // The default handlers of Back, Match and Pause call into the application
    // manager and the screen flow, which install these bodies (the hub cannot
    // include them). Until a body is installed its default handler does
    // nothing. Installing replaces the body; the default handler stays first.
    using DefaultBody = void (*)();
    static void SetBackDefault(DefaultBody body) noexcept;
    static void SetMatchDefault(DefaultBody body) noexcept;
    static void SetPauseDefault(DefaultBody body) noexcept;
};

} // namespace App

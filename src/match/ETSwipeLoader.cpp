/*
 * Turns finished swipes into calls on the current TouchInputHost. Hook and Unhook put this
 * component's callbacks on the recogniser and take them off, following enable, disable and a
 * change of recogniser. On_SwipeEnd then looks at the host's screen to decide whether the swipe
 * pages rounds, picks a catch area or does nothing.
 */
#include "match/ETSwipeLoader.h"

#include "base/Debug.h"
#include "match/GoalPostLoader.h"
#include "match/TouchInputHost.h"

#include <string>

namespace App::Stadium {

void ETSwipeLoader::SetRecognizer(engine::SwipeRecognizer* recognizer)
{
    // The old recogniser is released before the pointer changes; otherwise it would keep callbacks
    // that capture this component.
    Unhook();
    _recognizer = recognizer;
    // While disabled the recogniser is just remembered, and OnEnable hooks it later.
    if (IsActiveAndEnabled()) Hook();
}

void ETSwipeLoader::OnEnable() { Hook(); }
void ETSwipeLoader::OnDisable() { Unhook(); }

void ETSwipeLoader::Hook()
{
    // _hooked makes a second call harmless, as when OnEnable follows a hook already made.
    if (!_recognizer || _hooked) return;
    _recognizer->onSwipeStart = [this](const engine::Swipe& g) { On_SwipeStart(g); };
    _recognizer->onSwipe = [this](const engine::Swipe& g) { On_Swipe(g); };
    _recognizer->onSwipeEnd = [this](const engine::Swipe& g) { On_SwipeEnd(g); };
    _hooked = true;
}

void ETSwipeLoader::Unhook()
{
    if (!_recognizer || !_hooked) return;
    _recognizer->onSwipeStart = nullptr;
    _recognizer->onSwipe = nullptr;
    _recognizer->onSwipeEnd = nullptr;
    _hooked = false;
}

void ETSwipeLoader::On_SwipeStart(const engine::Swipe&) {}
void ETSwipeLoader::On_Swipe(const engine::Swipe&) {}

void ETSwipeLoader::On_SwipeEnd(const engine::Swipe& gesture)
{
    using engine::SwipeDirection;
    TouchInputHost* host = TouchInputHost::Current();
    if (!host) return;
    switch (host->CurrentScreen()) {
    case TouchInputHost::Screen::RRSchedule:
        // A length of exactly 50 does not page. The limit applies to the schedule alone; a catch
        // takes a swipe of whatever length the recogniser reports.
        if (gesture.length <= PAGE_SWIPE_LENGTH) return;
        if (gesture.direction == SwipeDirection::Left)
            host->GoNextRound();
        else if (gesture.direction == SwipeDirection::Right)
            host->GoPreviousRound();
        return;
    case TouchInputHost::Screen::Match: {
        // A swipe counts as a catch just while the user is keeping goal and input is open.
        if (!host->HasMatch() || host->CurrentMatchState() != TouchInputHost::MatchState::Keeper
            || !host->IsInputOpen())
            return;
        Debug::Log("[On_SwipeEnd] gesture.swipe=" + std::string(engine::ToString(gesture.direction)), this);
        GoalPostLoader* goal = GoalPostLoader::Ins();
        if (!goal) {
            Debug::LogWarning("[On_SwipeEnd] No goal to catch in", this);
            return;
        }
        // Diagonals count as their side, so UpLeft goes to the left area; straight up or down
        // means the middle.
        switch (gesture.direction) {
        case SwipeDirection::Left:
        case SwipeDirection::UpLeft:
        case SwipeDirection::DownLeft: host->Catch(goal->CatchAreaLeft, true); break;
        case SwipeDirection::Right:
        case SwipeDirection::UpRight:
        case SwipeDirection::DownRight: host->Catch(goal->CatchAreaRight, false); break;
        case SwipeDirection::Up:
        case SwipeDirection::Down: host->Catch(goal->CatchAreaMid, false); break;
        default: break;
        }
        return;
    }
    case TouchInputHost::Screen::Other: return;
    }
}

} // namespace App::Stadium

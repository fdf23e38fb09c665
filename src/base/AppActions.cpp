// The hub's events are function-local statics, created on first use.
#include "base/AppActions.h"

namespace App {
namespace {

// `constinit` sets these to null before any code runs, so a body installed during static
// initialization is not overwritten later.
constinit AppActions::DefaultBody backBody = nullptr;
constinit AppActions::DefaultBody matchBody = nullptr;
constinit AppActions::DefaultBody pauseBody = nullptr;

void DoNothing() {}
// The parameter type of the event being bound selects between these two overloads.
void DoNothingWith(bool) {}
void DoNothingWith(int32_t) {}

// The body is read when the event is raised, not when it is bound. The event can therefore be
// created before or after the body is installed, and its first entry stays the same when the body
// is replaced.
void DefaultBack()
{
    if (backBody)
        backBody();
}
void DefaultMatch()
{
    if (matchBody)
        matchBody();
}
void DefaultPause()
{
    if (pauseBody)
        pauseBody();
}

} // namespace

// The static is built on the first call, with its default already in it, so handlers added by
// callers come after the default. This also makes the events usable from other files' static
// initializers. It covers only events without arguments; those with arguments are written out
// below.
#define APP_ACTIONS_EVENT(Name, Default)                                                    \
    engine::Event<>& AppActions::Name()                                                     \
    {                                                                                       \
        static engine::Event<> event{engine::Event<>::Handler::Bind(&Default)};             \
        return event;                                                                       \
    }

APP_ACTIONS_EVENT(ChangeMusicVol, DoNothing)
APP_ACTIONS_EVENT(ChangeSFXVol, DoNothing)
APP_ACTIONS_EVENT(DisconnectNet, DoNothing)
APP_ACTIONS_EVENT(ConnectNet, DoNothing)
APP_ACTIONS_EVENT(ShowDialog, DoNothing)
APP_ACTIONS_EVENT(HitPost, DoNothing)
APP_ACTIONS_EVENT(HitGK, DoNothing)
APP_ACTIONS_EVENT(CreateMatch, DoNothing)
APP_ACTIONS_EVENT(StartMatch, DoNothing)
APP_ACTIONS_EVENT(WinMatch, DoNothing)
APP_ACTIONS_EVENT(EndMatch, DoNothing)
APP_ACTIONS_EVENT(Whistle, DoNothing)
APP_ACTIONS_EVENT(SaveGame, DoNothing)
APP_ACTIONS_EVENT(DeleteSavedGame, DoNothing)
APP_ACTIONS_EVENT(UpdateCoin, DoNothing)
APP_ACTIONS_EVENT(UpdateCup, DoNothing)
APP_ACTIONS_EVENT(ConpleteGKLeague, DoNothing)
APP_ACTIONS_EVENT(Back, DefaultBack)
APP_ACTIONS_EVENT(Match, DefaultMatch)
APP_ACTIONS_EVENT(Pause, DefaultPause)

#undef APP_ACTIONS_EVENT

engine::Event<bool, bool, Stadium::GoalPostArea>& AppActions::FinishShoot()
{
    static engine::Event<bool, bool, Stadium::GoalPostArea> event; // no default handler
    return event;
}

engine::Event<bool>& AppActions::Shoot()
{
    static engine::Event<bool> event{engine::Event<bool>::Handler::Bind(&DoNothingWith)};
    return event;
}

engine::Event<int32_t>& AppActions::CompleteRRLeague()
{
    static engine::Event<int32_t> event{engine::Event<int32_t>::Handler::Bind(&DoNothingWith)};
    return event;
}

// Only the pointer is stored, so the event itself need not exist yet. Passing null makes the
// default do nothing again.
void AppActions::SetBackDefault(DefaultBody body) noexcept { backBody = body; }
void AppActions::SetMatchDefault(DefaultBody body) noexcept { matchBody = body; }
void AppActions::SetPauseDefault(DefaultBody body) noexcept { pauseBody = body; }

} // namespace App

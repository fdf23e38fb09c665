// The two application events.
#include "engine/app/ApplicationEvents.h"

namespace engine {

Event<bool>& ApplicationEvents::Focus()
{
    static Event<bool> event;
    return event;
}

Event<bool>& ApplicationEvents::Pause()
{
    static Event<bool> event;
    return event;
}

namespace {
// False until the first SetHasFocus(true), so a headless run that never sets it reads as
// unfocused.
bool g_applicationHasFocus = false;
} // namespace

bool ApplicationEvents::HasFocus() noexcept { return g_applicationHasFocus; }
// Stores the flag only. Focus() isn't raised from here, so listeners hear of a change only when
// the caller raises the event too.
void ApplicationEvents::SetHasFocus(bool hasFocus) noexcept { g_applicationHasFocus = hasFocus; }

} // namespace engine

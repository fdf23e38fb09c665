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
bool g_hasFocus = false;
} // namespace

bool ApplicationEvents::HasFocus() noexcept { return g_hasFocus; }
void ApplicationEvents::SetHasFocus(bool hasFocus) noexcept { g_hasFocus = hasFocus; }

} // namespace engine

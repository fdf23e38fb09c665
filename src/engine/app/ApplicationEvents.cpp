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

} // namespace engine

/*
 * Listens to a display for as long as the bridge lives and passes its focus and background events
 * on as application events. Other event types are dropped.
 */
#include "engine/display/ApplicationEventBridge.h"

#include "engine/app/ApplicationEvents.h"
#include "engine/display/Display.h"
#include "engine/input/InputEvent.h"

namespace engine {

ApplicationEventBridge::ApplicationEventBridge(Display& display) : _display(display)
{
    _listener = _display.AddEventListener([](const InputEvent& e) { Forward(e); });
}

ApplicationEventBridge::~ApplicationEventBridge()
{
    _display.RemoveEventListener(_listener);
}

void ApplicationEventBridge::Forward(const InputEvent& event)
{
    switch (event.type) {
    case InputEventType::FocusGained:
        // The focus state is set before the event is raised, so a listener that reads it while
        // handling the event finds the new value.
        ApplicationEvents::SetHasFocus(true);
        ApplicationEvents::Focus().Raise(true);
        break;
    case InputEventType::FocusLost:
        ApplicationEvents::SetHasFocus(false);
        ApplicationEvents::Focus().Raise(false);
        break;
    case InputEventType::EnteredBackground: ApplicationEvents::Pause().Raise(true); break;
    case InputEventType::EnteredForeground: ApplicationEvents::Pause().Raise(false); break;
    default: break;
    }
}

} // namespace engine

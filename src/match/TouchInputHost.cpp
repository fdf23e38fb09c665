/*
 * Holds the current touch input host as a plain pointer, null until one is set.
 */
#include "match/TouchInputHost.h"

namespace App::Stadium {

namespace {
TouchInputHost* gHost = nullptr;
}

TouchInputHost* TouchInputHost::Current() noexcept { return gHost; }
void TouchInputHost::SetCurrent(TouchInputHost* host) noexcept { gHost = host; }

} // namespace App::Stadium

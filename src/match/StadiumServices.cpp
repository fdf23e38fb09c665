/*
 * Holds the current stadium as a plain pointer, null until one is set.
 */
#include "match/StadiumServices.h"

namespace App::Stadium {

namespace {
StadiumServices* g_current = nullptr;
}

StadiumServices* StadiumServices::Current() noexcept { return g_current; }
void StadiumServices::SetCurrent(StadiumServices* stadium) noexcept { g_current = stadium; }

// Completes without waiting on anything.
engine::Task StadiumServices::IEMoveToDefaultPos(std::optional<float>) { co_return; }

} // namespace App::Stadium

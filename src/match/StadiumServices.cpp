#include "match/StadiumServices.h"

namespace App::Stadium {

namespace {
StadiumServices* g_current = nullptr;
}

StadiumServices* StadiumServices::Current() noexcept { return g_current; }
void StadiumServices::SetCurrent(StadiumServices* stadium) noexcept { g_current = stadium; }

} // namespace App::Stadium

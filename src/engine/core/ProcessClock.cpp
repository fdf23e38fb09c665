// Linux: the start time in /proc/self/stat (clock ticks after boot) against
// the boot-time clock. Elsewhere: since the first call, which is close enough.
#include "engine/core/ProcessClock.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace engine {
namespace {

#if defined(__linux__)
// Seconds after boot at which this process was created, or a negative value.
double ProcessStartAfterBoot()
{
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    // The command name (field 2) may hold spaces; the fields after it start past its ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Field 3 is the state; the start time is field 22.
    for (int i = 3; i < 22; ++i)
        if (!(fields >> field))
            return -1.0;
    unsigned long long ticks = 0;
    if (!(fields >> ticks))
        return -1.0;
    const long perSecond = sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? static_cast<double>(ticks) / static_cast<double>(perSecond) : -1.0;
}
#endif

} // namespace

double MillisecondsSinceProcessStart()
{
#if defined(__linux__)
    static const double start = ProcessStartAfterBoot();
    timespec now{};
    if (start >= 0.0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - start) * 1000.0;
#endif
    static const auto first = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
}

} // namespace engine

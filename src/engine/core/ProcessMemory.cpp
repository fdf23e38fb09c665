#include "engine/core/ProcessMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace engine {

int64_t ProcessMemory::ResidentKb()
{
    // statm: total and resident size, in pages.
    std::ifstream statm("/proc/self/statm");
    int64_t total = 0;
    int64_t resident = 0;
    if (!(statm >> total >> resident))
        return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

int64_t ProcessMemory::PeakResidentKb()
{
    // VmHWM counts the pages resident now as well; getrusage may lag behind them.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtoll(line.c_str() + 6, nullptr, 10);
    }
    rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return usage.ru_maxrss; // kilobytes on Linux
}

} // namespace engine

// How much memory this process holds: the resident set now and its peak
// since start. For the soak runs, which report memory at tournament
// boundaries; reading costs a system call or a small file read.
#pragma once

#include <cstdint>

namespace engine {

class ProcessMemory {
public:
    ProcessMemory() = delete;

    // Kilobytes resident now; 0 where the system does not say.
    [[nodiscard]] static int64_t ResidentKb();
    // The highest resident size so far, in kilobytes.
    [[nodiscard]] static int64_t PeakResidentKb();
};

} // namespace engine

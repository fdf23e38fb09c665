// A process's resident memory by what holds it, read from /proc/PID/smaps:
// the GL driver's libraries (Mesa, LLVM, the GL dispatch), the program's own
// file, the other libraries, the files it maps from its asset folder, and
// anonymous memory (the heaps of the program and the driver alike, stacks).
// For the benchmarks that tell the game's memory from the driver's.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct MemoryMap {
    double driverMB = 0;    // Mesa, LLVM, GL dispatch and DRM libraries
    double programMB = 0;   // the executable
    double librariesMB = 0; // every other shared library
    double assetsMB = 0;    // files mapped from under `assetFolders` (fonts)
    double otherFilesMB = 0;
    double anonymousMB = 0; // heaps, stacks, the driver's buffers
    [[nodiscard]] double TotalMB() const
    {
        return driverMB + programMB + librariesMB + assetsMB + otherFilesMB + anonymousMB;
    }
};

// pid 0: this process. Empty when smaps cannot be read.
MemoryMap ReadMemoryMap(int pid, const std::vector<std::string>& assetFolders = {});

} // namespace testing_support

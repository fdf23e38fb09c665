// A process that only opens the engine's 720x1280 window and clears and
// presents 600 frames: the memory a window costs before any game is in it
// (the GL driver, the window system, the libraries a window needs). The
// memory split of the game (scripts/memory) reads its /proc/PID/smaps, copied
// to the file named on the command line, beside the game's in the same run;
// a process of its own, so no library of a benchmark program is counted in.
#include "support/BareWindow.h"
#include "support/TestDisplay.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SMAPS_COPY\n", argv[0]);
        return 2;
    }
    std::string why;
    if (!testing_support::EnsureTestDisplay(&why)) {
        std::fprintf(stderr, "bare_window: no display: %s\n", why.c_str());
        return 1;
    }
    const testing_support::BareWindowFrames frames = testing_support::MeasureBareWindow({720, 1280}, 600, &why);
    if (frames.medianMs < 0) {
        std::fprintf(stderr, "bare_window: no window: %s\n", why.c_str());
        return 1;
    }
    // Read as a stream: /proc files report no size, so a file copy would copy nothing.
    std::ifstream smaps("/proc/self/smaps");
    std::ofstream copy(argv[1]);
    copy << smaps.rdbuf();
    if (!smaps || !copy.flush()) {
        std::fprintf(stderr, "bare_window: cannot copy /proc/self/smaps to %s\n", argv[1]);
        return 1;
    }
    std::printf("{\"median_ms\":%.3f,\"p95_ms\":%.3f}\n", frames.medianMs, frames.p95Ms);
    return 0;
}

// The floor of a frame: a window that only clears and presents, at the given
// size, without vsync. The frame benchmarks set their times against it, in
// the same process and run. Needs a display (EnsureTestDisplay).
#pragma once

#include <glm/vec2.hpp>

#include <string>

namespace testing_support {

struct BareWindowFrames {
    double medianMs = -1; // -1: no window (see `why`)
    double p95Ms = -1;
};

BareWindowFrames MeasureBareWindow(glm::ivec2 size, int frames, std::string* why);

} // namespace testing_support

// How long this process has been running, counted from its creation by the
// kernel (so the loading of shared libraries before main counts too). For
// start-up measurements.
#pragma once

namespace engine {

// Milliseconds since the process started; negative when it cannot be told.
[[nodiscard]] double MillisecondsSinceProcessStart();

} // namespace engine

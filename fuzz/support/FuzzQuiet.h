// Shared by the fuzz targets: the log is silenced (a refused input logs a
// line, and printing millions of them would be most of the run) and the
// random generator is reseeded, so a crash replays from its input alone.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace fuzz_support {

inline void QuietRun()
{
    static const bool silenced = [] {
        engine::Log::SetPlatformOutput(false);
        return true;
    }();
    (void)silenced;
    engine::Random::Seed(20201);
}

} // namespace fuzz_support

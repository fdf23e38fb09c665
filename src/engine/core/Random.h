// The one global random generator of the program. Unseeded (from the system's
// entropy) in the game; tests and `--seed N` seed it so that runs replay.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static void SeedFromEntropy();

    // Integer in [min, maxExclusive); returns min when the range is empty.
    [[nodiscard]] static int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    [[nodiscard]] static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    [[nodiscard]] static float Value();
    // Raw 32 random bits (for identifiers).
    [[nodiscard]] static uint32_t Bits();
};

} // namespace engine

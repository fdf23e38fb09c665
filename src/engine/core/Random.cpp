// One Mersenne Twister behind the global generator.
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937& Generator()
{
    // Seeded from the system on first use; all draws then advance this one sequence, so repeating
    // a run takes the same seed and the same order of calls.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

void Random::Seed(uint64_t seed)
{
    std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
    Generator().seed(seq);
}

void Random::SeedFromEntropy()
{
    Generator().seed(std::random_device{}());
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    // Rejection sampling keeps every value equally likely.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // The largest multiple of span within 2^32. For span 6 it is 4294967292, and the four draws
    // from there up are repeated, as they would favour the low remainders.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw = 0;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Value()
{
    // Divides by the largest draw, so both 0 and 1 can come out.
    return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

uint32_t Random::Bits()
{
    return static_cast<uint32_t>(Generator()());
}

} // namespace engine

// A 16-bit PCM WAV file in memory, for the audio tests: a square wave of
// `amplitude` on every channel (0 gives silence), flipping every 50 frames.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace testing_support {

inline std::vector<uint8_t> SquareWav(uint32_t rate, uint16_t channels, uint32_t frames, int16_t amplitude = 0)
{
    const uint32_t dataBytes = frames * channels * 2;
    std::vector<uint8_t> b(44 + dataBytes, 0);
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i)); };
    auto put16 = [&](size_t at, uint16_t v) { b[at] = static_cast<uint8_t>(v); b[at + 1] = static_cast<uint8_t>(v >> 8); };
    std::memcpy(b.data(), "RIFF", 4);
    put32(4, static_cast<uint32_t>(b.size() - 8));
    std::memcpy(b.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, channels);
    put32(24, rate);
    put32(28, rate * channels * 2);
    put16(32, static_cast<uint16_t>(channels * 2));
    put16(34, 16);
    std::memcpy(b.data() + 36, "data", 4);
    put32(40, dataBytes);
    for (uint32_t f = 0; f < frames; ++f)
        for (uint16_t c = 0; c < channels; ++c)
            put16(44 + (f * channels + c) * 2, static_cast<uint16_t>((f / 50) % 2 ? amplitude : -amplitude));
    return b;
}

} // namespace testing_support

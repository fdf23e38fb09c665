// Where a run of JSON string text that needs no escaping ends: at a quote, a
// backslash or a control character. Shared by the reader and the writer of
// saved tournaments, which scan 200 KB of names and snapshots per league.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace App {

class JsonPlainRun {
public:
    JsonPlainRun() = delete;

    // The first position from `from` on whose character ends the run; the
    // size of `text` when none does.
    [[nodiscard]] static size_t End(std::string_view text, size_t from) noexcept
    {
        if constexpr (std::endian::native == std::endian::little) {
            // Eight characters at a time: a byte-wise test for a quote, a
            // backslash or a control character in one word. Each test can
            // only misfire above its first real hit, so the lowest is exact.
            constexpr uint64_t ones = 0x0101010101010101ULL;
            constexpr uint64_t highs = 0x8080808080808080ULL;
            while (from + 8 <= text.size()) {
                uint64_t word;
                std::memcpy(&word, text.data() + from, 8);
                const uint64_t quote = word ^ (ones * '"');
                const uint64_t backslash = word ^ (ones * '\\');
                const uint64_t stops = (((quote - ones) & ~quote) | ((backslash - ones) & ~backslash) |
                                        ((word - ones * 0x20) & ~word)) &
                                       highs;
                if (stops)
                    return from + static_cast<size_t>(std::countr_zero(stops) >> 3);
                from += 8;
            }
        }
        while (from < text.size() && !kStops[static_cast<unsigned char>(text[from])])
            ++from;
        return from;
    }

    [[nodiscard]] static constexpr bool Stops(char c) noexcept { return kStops[static_cast<unsigned char>(c)]; }

private:
    static constexpr std::array<bool, 256> kStops = [] {
        std::array<bool, 256> stops {};
        for (int c = 0; c < 0x20; ++c)
            stops[static_cast<size_t>(c)] = true;
        stops[static_cast<unsigned char>('"')] = true;
        stops[static_cast<unsigned char>('\\')] = true;
        return stops;
    }();
};

} // namespace App

#include "engine/crypto/Base64.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int8_t kPad = -2;
constexpr int8_t kSpace = -3;
constexpr int8_t kBad = -1;

constexpr std::array<int8_t, 256> MakeTable()
{
    std::array<int8_t, 256> table {};
    for (auto& entry : table)
        entry = kBad;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    table['='] = kPad;
    for (unsigned char c : {' ', '\t', '\r', '\n'})
        table[c] = kSpace;
    return table;
}

constexpr std::array<int8_t, 256> kTable = MakeTable();

// The two characters of every 12-bit value: a saved league is 200 KB, and
// two lookups per three bytes instead of four halve the encoding work.
struct PairTable {
    std::array<char, 2 * 4096> chars {};
    constexpr PairTable()
    {
        for (int n = 0; n < 4096; ++n) {
            chars[static_cast<size_t>(2 * n)] = kAlphabet[n >> 6];
            chars[static_cast<size_t>(2 * n + 1)] = kAlphabet[n & 63];
        }
    }
};

constexpr PairTable kPairs;

// Each character's six bits already in their place of a group of four, so a
// group decodes with four lookups and three ORs; anything outside the
// alphabet sets the top byte, which a whole group is checked for at once.
struct ShiftedTables {
    std::array<std::array<uint32_t, 256>, 4> at {};
    constexpr ShiftedTables()
    {
        for (int place = 0; place < 4; ++place) {
            for (int c = 0; c < 256; ++c) {
                const int8_t value = kTable[static_cast<size_t>(c)];
                at[static_cast<size_t>(place)][static_cast<size_t>(c)] =
                    value < 0 ? 0xff000000u : static_cast<uint32_t>(value) << (18 - 6 * place);
            }
        }
    }
};

constexpr ShiftedTables kShifted;

// The two characters of a 12-bit value as they lie in memory.
uint16_t PairAt(uint64_t twelveBits)
{
    uint16_t pair;
    std::memcpy(&pair, &kPairs.chars[2 * twelveBits], 2);
    return pair;
}

char* PutPair(char* out, uint32_t twelveBits)
{
    std::memcpy(out, &kPairs.chars[2 * twelveBits], 2);
    return out + 2;
}

} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* end = out.data();
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Six bytes to eight characters per step: one load, four pair
        // lookups, one store (reads eight bytes, so it stops short of the end).
        for (; i + 8 <= bytes.size(); i += 6) {
            uint64_t word;
            std::memcpy(&word, in + i, 8);
            word = __builtin_bswap64(word);
            const uint64_t chars = static_cast<uint64_t>(PairAt(word >> 52)) |
                                   static_cast<uint64_t>(PairAt(word >> 40 & 0xfff)) << 16 |
                                   static_cast<uint64_t>(PairAt(word >> 28 & 0xfff)) << 32 |
                                   static_cast<uint64_t>(PairAt(word >> 16 & 0xfff)) << 48;
            std::memcpy(end, &chars, 8);
            end += 8;
        }
    }
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t n = static_cast<uint32_t>(in[i]) << 16 | static_cast<uint32_t>(in[i + 1]) << 8 | in[i + 2];
        end = PutPair(end, n >> 12);
        end = PutPair(end, n & 0xfff);
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t n = static_cast<uint32_t>(in[i]) << 16;
        if (rest == 2)
            n |= static_cast<uint32_t>(in[i + 1]) << 8;
        end = PutPair(end, n >> 12);
        *end++ = rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        *end++ = '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text)
{
    std::string out(text.size() / 4 * 3 + 8, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    char* end = out.data();
    size_t i = 0;
    // Whole groups of four alphabet characters, the bulk of any text; the
    // first group with white space or padding goes to the careful loop below.
    if constexpr (std::endian::native == std::endian::little) {
        // Two groups per step, stored as one eight-byte word (the buffer has
        // room to spare at its end for the two bytes past the six).
        for (; i + 8 <= text.size(); i += 8) {
            const uint32_t a = kShifted.at[0][in[i]] | kShifted.at[1][in[i + 1]] | kShifted.at[2][in[i + 2]] |
                               kShifted.at[3][in[i + 3]];
            const uint32_t b = kShifted.at[0][in[i + 4]] | kShifted.at[1][in[i + 5]] | kShifted.at[2][in[i + 6]] |
                               kShifted.at[3][in[i + 7]];
            if ((a | b) & 0xff000000u)
                break;
            const uint64_t bytes = __builtin_bswap64(static_cast<uint64_t>(a) << 40 | static_cast<uint64_t>(b) << 16);
            std::memcpy(end, &bytes, 8);
            end += 6;
        }
    }
    for (; i + 4 <= text.size(); i += 4) {
        const uint32_t n = kShifted.at[0][in[i]] | kShifted.at[1][in[i + 1]] | kShifted.at[2][in[i + 2]] |
                           kShifted.at[3][in[i + 3]];
        if (n & 0xff000000u)
            break;
        if constexpr (std::endian::native == std::endian::little) {
            // One four-byte store; its last byte is overwritten next (the
            // buffer has room to spare at its end).
            const uint32_t bytes = __builtin_bswap32(n) >> 8;
            std::memcpy(end, &bytes, 4);
        } else {
            end[0] = static_cast<char>(n >> 16);
            end[1] = static_cast<char>(n >> 8 & 0xff);
            end[2] = static_cast<char>(n & 0xff);
        }
        end += 3;
    }

    uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    for (; i < text.size(); ++i) {
        const int8_t value = kTable[in[i]];
        if (value == kSpace)
            continue;
        if (value == kBad)
            return std::nullopt;
        if (value == kPad) {
            // "=" only in the last two places of a group, and only at the end.
            if (inGroup < 2)
                return std::nullopt;
            ++padding;
            ++inGroup;
        } else {
            if (padding > 0)
                return std::nullopt;
            group = group << 6 | static_cast<uint32_t>(value);
            ++inGroup;
        }
        if (inGroup == 4) {
            group <<= 6 * padding;
            *end++ = static_cast<char>(group >> 16 & 0xff);
            if (padding < 2)
                *end++ = static_cast<char>(group >> 8 & 0xff);
            if (padding < 1)
                *end++ = static_cast<char>(group & 0xff);
            group = 0;
            inGroup = 0;
            if (padding > 0)
                padding = -1; // nothing may follow a padded group
        } else if (padding < 0) {
            return std::nullopt;
        }
    }
    if (inGroup != 0)
        return std::nullopt;
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

} // namespace engine

#include "engine/crypto/Base64.h"

#include <array>
#include <cstdint>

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

} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2)
            n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    for (unsigned char c : text) {
        const int8_t value = kTable[c];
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
            out += static_cast<char>(group >> 16 & 0xff);
            if (padding < 2)
                out += static_cast<char>(group >> 8 & 0xff);
            if (padding < 1)
                out += static_cast<char>(group & 0xff);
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
    return out;
}

} // namespace engine

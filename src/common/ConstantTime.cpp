/*
 * Gathers length and byte differences in one accumulator that is tested only after the loop.
 */
#include "common/ConstantTime.h"

#include <cstddef>

namespace App::Legacy {

bool ConstantTimeEquals(std::string_view typed, std::string_view expected) noexcept
{
    if (expected.empty())
        return false;
    // Typed "abcd" against "abc" differs in no compared byte; only this 1 rejects it.
    unsigned diff = typed.size() == expected.size() ? 0u : 1u;
    // Walks the whole expected value whatever was typed.
    for (size_t i = 0; i < expected.size(); ++i) {
        const unsigned char a = i < typed.size() ? static_cast<unsigned char>(typed[i]) : 0u;
        diff |= static_cast<unsigned>(a ^ static_cast<unsigned char>(expected[i]));
    }
    return diff == 0u;
}

} // namespace App::Legacy

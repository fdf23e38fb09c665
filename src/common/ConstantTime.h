// Compares a typed secret (an access code) with the expected one in time that
// does not depend on where they first differ, so timing tells nothing of the
// code. An empty expected value never matches.
#pragma once

#include <string_view>

namespace App::Legacy {

[[nodiscard]] bool ConstantTimeEquals(std::string_view typed, std::string_view expected) noexcept;

} // namespace App::Legacy

// The stages of a cup, stored as integers in a saved cup ("LasSta"). Named
// GKManager::Stage by the cup manager; kept apart so the records need no
// component header.
#pragma once

#include <string_view>

namespace App::Single {

enum class GKStage { Group = 0, RoundOf16 = 1, QuarterFinals = 2, SemiFinals = 3, Final = 4, End = 5 };

[[nodiscard]] std::string_view ToString(GKStage stage) noexcept;

} // namespace App::Single

// Drives engine::Http by hand, as the frame loop would, for tests without a
// running game: polls until a condition holds or the real-time limit passes.
#pragma once

#include <functional>

namespace testing_support {

// Returns whether `done` became true within `timeoutSeconds` of real time.
bool PumpHttpUntil(const std::function<bool()>& done, double timeoutSeconds = 10.0);

} // namespace testing_support

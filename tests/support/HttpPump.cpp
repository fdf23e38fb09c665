// Polling loop for HTTP tests.
#include "support/HttpPump.h"

#include "engine/net/Http.h"

#include <chrono>
#include <thread>

namespace testing_support {

bool PumpHttpUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // `done` is tested before the deadline and before the first poll, so a condition that already
    // holds returns true without polling, even with a timeout of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        engine::Http::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testing_support

// The interface every HTTP transport offers: the real one (libcurl, in the
// platform layer) and the fakes of the tests. Completions are delivered only
// from Poll(), which the frame loop calls once per frame on the main thread.
#pragma once

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

using HttpCallback = std::function<void(const HttpResult&)>;

// A request that has ended, waiting for its callback.
struct FinishedHttpRequest {
    HttpCallback done;
    HttpResult result;
};

// Runs the callbacks in order on the caller's thread. One that throws is
// logged and the others still run: a transport's poll never ends early.
void RunFinishedCallbacks(std::vector<FinishedHttpRequest>& finished);

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Starts the request; `done` runs later, from Poll(), exactly once
    // (unless the transport is destroyed first).
    virtual void Send(HttpRequest request, HttpCallback done) = 0;
    // Advances the transfers and runs the callbacks of those that ended.
    virtual void Poll() = 0;
    [[nodiscard]] virtual std::size_t InFlight() const = 0;
};

} // namespace engine

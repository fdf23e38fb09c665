// The browser build's HTTP transport: each request goes out through the
// page's fetch (library_vantaro.js) and its outcome comes back between frames;
// Poll() delivers it on the main thread like libcurl's. The same rules as on
// the desktop: only http and https, redirects are not followed, nothing is
// cached, the time-out covers the whole transfer and a body over the limit
// ends it. The browser adds its own: a backend that does not allow the page's
// origin (CORS) reads as a failed connection.
#pragma once

#include "engine/net/HttpTransport.h"

#include <map>
#include <vector>

namespace engine::platform {

class FetchHttpTransport final : public HttpTransport {
public:
    FetchHttpTransport();
    ~FetchHttpTransport() override;
    FetchHttpTransport(const FetchHttpTransport&) = delete;
    FetchHttpTransport& operator=(const FetchHttpTransport&) = delete;

    void Send(HttpRequest request, HttpCallback done) override;
    void Poll() override;
    [[nodiscard]] std::size_t InFlight() const override;

    // Called by the page when a fetch ended (see vantaro_fetch_done).
    void Finish(int id, HttpResult result);

private:
    using Finished = FinishedHttpRequest;
    int _serial;
    std::map<int, HttpCallback> _running;
    std::vector<Finished> _finished;
};

} // namespace engine::platform

// The program's HTTP client: a static front to the current transport. The
// game sends through Http::Send; the frame loop calls Http::Poll once per
// frame so completions arrive on the main thread. Tests swap the transport
// (a fake, or a real one pumped by hand) with SetTransport.
#pragma once

#include "engine/net/HttpTransport.h"

#include <memory>

namespace engine {

class Http {
public:
    static void Send(HttpRequest request, HttpCallback done);
    // Called by the frame loop once per frame; harmless when nothing is in flight.
    static void Poll();
    [[nodiscard]] static std::size_t InFlight();

    // The transport in use; the libcurl one is created on first use.
    [[nodiscard]] static HttpTransport& Transport();
    // Replaces the transport (nullptr: back to the libcurl one, created anew);
    // returns the previous one so a test can restore it.
    static std::shared_ptr<HttpTransport> SetTransport(std::shared_ptr<HttpTransport> transport);
};

} // namespace engine

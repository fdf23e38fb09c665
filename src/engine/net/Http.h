// The program's HTTP client: a static front to the current transport. The
// game sends through Http::Send; the frame loop calls Http::Poll once per
// frame so completions arrive on the main thread. Tests swap the transport
// (a fake, or a real one pumped by hand) with SetTransport. The platform
// installs the maker of the real transport at start-up.
#pragma once

#include "engine/net/HttpTransport.h"

#include <functional>
#include <memory>

namespace engine {

class Http {
public:
    static void Send(HttpRequest request, HttpCallback done);
    // Called by the frame loop once per frame; harmless when nothing is in flight.
    static void Poll();
    [[nodiscard]] static std::size_t InFlight();

    // The transport in use; the default one is made on first use.
    [[nodiscard]] static HttpTransport& Transport();
    // Replaces the transport (nullptr: back to the default one, made anew);
    // returns the previous one so a test can restore it.
    static std::shared_ptr<HttpTransport> SetTransport(std::shared_ptr<HttpTransport> transport);

    using TransportMaker = std::function<std::shared_ptr<HttpTransport>()>;
    // How the default transport is made (the platform's libcurl one). Without
    // a maker every request fails at once with a logged error.
    static void SetDefaultTransport(TransportMaker maker);
};

} // namespace engine

// The current transport and the calls that forward to it.
#include "engine/net/Http.h"

#include "engine/platform/CurlHttpTransport.h"

namespace engine {

namespace {

std::shared_ptr<HttpTransport>& Current()
{
    static std::shared_ptr<HttpTransport> transport;
    return transport;
}

} // namespace

HttpTransport& Http::Transport()
{
    auto& transport = Current();
    if (!transport)
        transport = std::make_shared<platform::CurlHttpTransport>();
    return *transport;
}

std::shared_ptr<HttpTransport> Http::SetTransport(std::shared_ptr<HttpTransport> transport)
{
    auto previous = std::move(Current());
    Current() = std::move(transport);
    return previous;
}

void Http::Send(HttpRequest request, HttpCallback done)
{
    // Hold the transport while it works, in case a callback swaps it.
    auto keep = Current();
    Transport().Send(std::move(request), std::move(done));
}

void Http::Poll()
{
    if (!Current())
        return;
    auto keep = Current();
    keep->Poll();
}

std::size_t Http::InFlight()
{
    return Current() ? Current()->InFlight() : 0;
}

} // namespace engine

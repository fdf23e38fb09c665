// The current transport and the calls that forward to it.
#include "engine/net/Http.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Null until the first use and again after SetTransport(nullptr); Transport() fills it in both
// cases.
std::shared_ptr<HttpTransport>& Current()
{
    static std::shared_ptr<HttpTransport> transport;
    return transport;
}

Http::TransportMaker& DefaultMaker()
{
    static Http::TransportMaker maker;
    return maker;
}

// What a program without a platform sends through: every request fails,
// answered from Poll like any other.
class NoTransport final : public HttpTransport {
public:
    void Send(HttpRequest request, HttpCallback done) override
    {
        Log::Write(LogPriority::Error, "[Http] no transport installed; " + request.url + " not sent");
        _failed.push_back(std::move(done));
    }
    void Poll() override
    {
        // Empties the list before running anything: a callback may send again, which would grow
        // the vector under the loop. Such a request waits for the next Poll.
        auto failed = std::exchange(_failed, {});
        for (auto& done : failed) {
            HttpResult result;
            result.error = "no HTTP transport";
            done(result);
        }
    }
    std::size_t InFlight() const override { return _failed.size(); }

private:
    std::vector<HttpCallback> _failed;
};

} // namespace

HttpTransport& Http::Transport()
{
    // The maker may be unset or return null; either way NoTransport steps in, so the reference
    // returned is valid. The choice then stays until SetTransport replaces it.
    auto& transport = Current();
    if (!transport) {
        if (DefaultMaker())
            transport = DefaultMaker()();
        if (!transport)
            transport = std::make_shared<NoTransport>();
    }
    return *transport;
}

// Read only when a transport has to be made, so a maker set later leaves the current transport in
// place.
void Http::SetDefaultTransport(TransportMaker maker) { DefaultMaker() = std::move(maker); }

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
    // Does not go through Transport(), so polling before the first request creates nothing.
    if (!Current())
        return;
    // This copy keeps the transport alive if a callback calls SetTransport while its Poll is still
    // running.
    auto keep = Current();
    keep->Poll();
}

std::size_t Http::InFlight()
{
    return Current() ? Current()->InFlight() : 0;
}

// Walks the caller's list in place and does not clear it. The callbacks must not be able to add to
// that same list, since a reallocation would invalidate the loop.
void RunFinishedCallbacks(std::vector<FinishedHttpRequest>& finished)
{
    for (auto& item : finished) {
        if (!item.done)
            continue;
        try {
            item.done(item.result);
        } catch (const std::exception& ex) {
            Log::Write(LogPriority::Error, std::string("[Http] callback threw: ") + ex.what());
        } catch (...) {
            Log::Write(LogPriority::Error, "[Http] callback threw");
        }
    }
}

} // namespace engine

// Recording HTTP transport.
#include "support/FakeHttpTransport.h"

namespace testing_support {

void FakeHttpTransport::Send(engine::HttpRequest request, engine::HttpCallback done)
{
    // Stored before the responder is asked: the argument has been moved from, so the responder
    // reads the stored request, whose index is size - 1.
    _requests.push_back({std::move(request), std::move(done), false});
    if (_responder) {
        // Even an immediate result is only queued, so `done` never runs inside Send but at the
        // next Poll.
        if (auto result = _responder(_requests.back().request))
            _queued.emplace_back(_requests.size() - 1, std::move(*result));
    }
}

void FakeHttpTransport::Poll()
{
    // The queue is taken whole first. Answers that a callback queues meanwhile land in the emptied
    // _queued and wait for the next Poll, so this loop's list never changes under it.
    auto queued = std::move(_queued);
    _queued.clear();
    for (auto& [index, result] : queued) {
        auto& pending = _requests[index];
        // The first result delivered for a request wins; a later one for the same index is
        // dropped.
        if (pending.answered)
            continue;
        // Set before the callback runs, because `pending` dangles once _requests grows.
        pending.answered = true;
        auto done = pending.done; // a callback may send and grow _requests
        if (done)
            done(result);
    }
}

std::size_t FakeHttpTransport::InFlight() const
{
    // A request whose answer is queued but not yet delivered still counts.
    std::size_t count = 0;
    for (const auto& pending : _requests)
        count += pending.answered ? 0 : 1;
    return count;
}

void FakeHttpTransport::Answer(std::size_t index, long status, std::string body,
                               std::vector<std::pair<std::string, std::string>> headers)
{
    _queued.emplace_back(index, Response(status, std::move(body), std::move(headers)));
}

void FakeHttpTransport::Fail(std::size_t index, std::string error)
{
    _queued.emplace_back(index, NoResponse(std::move(error)));
}

engine::HttpResult FakeHttpTransport::Response(long status, std::string body,
                                               std::vector<std::pair<std::string, std::string>> headers)
{
    engine::HttpResult result;
    result.response = engine::HttpResponse {status, std::move(body), std::move(headers)};
    return result;
}

engine::HttpResult FakeHttpTransport::NoResponse(std::string error)
{
    engine::HttpResult result;
    result.error = std::move(error);
    return result;
}

ScopedFakeHttp::ScopedFakeHttp()
    : _fake(std::make_shared<FakeHttpTransport>())
    , _previous(engine::Http::SetTransport(_fake))
{
}

ScopedFakeHttp::~ScopedFakeHttp()
{
    engine::Http::SetTransport(std::move(_previous));
}

} // namespace testing_support

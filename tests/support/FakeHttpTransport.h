// An HTTP transport that sends nothing: it records every request and answers
// them when the test says so (or at once through an auto-responder). Install
// it with engine::Http::SetTransport; ScopedFakeHttp does that and restores.
#pragma once

#include "engine/net/Http.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class FakeHttpTransport final : public engine::HttpTransport {
public:
    struct Pending {
        engine::HttpRequest request;
        engine::HttpCallback done;
        bool answered = false;
    };
    // Returns the result for a request, or nullopt to leave it pending.
    using Responder = std::function<std::optional<engine::HttpResult>(const engine::HttpRequest&)>;

    void Send(engine::HttpRequest request, engine::HttpCallback done) override;
    // Delivers queued answers (those set by Answer/Fail or the responder).
    void Poll() override;
    [[nodiscard]] std::size_t InFlight() const override;

    void SetResponder(Responder responder) { _responder = std::move(responder); }
    // Every request sent so far, answered or not, in order.
    [[nodiscard]] const std::vector<Pending>& Requests() const { return _requests; }
    // Queues the answer of request `index`, delivered at the next Poll.
    void Answer(std::size_t index, long status, std::string body,
                std::vector<std::pair<std::string, std::string>> headers = {});
    void Fail(std::size_t index, std::string error = "connection refused");

    [[nodiscard]] static engine::HttpResult Response(long status, std::string body,
                                                     std::vector<std::pair<std::string, std::string>> headers = {});
    [[nodiscard]] static engine::HttpResult NoResponse(std::string error = "connection refused");

private:
    std::vector<Pending> _requests;
    std::vector<std::pair<std::size_t, engine::HttpResult>> _queued;
    Responder _responder;
};

// Puts a fresh fake in place for the scope of a test.
class ScopedFakeHttp {
public:
    ScopedFakeHttp();
    ~ScopedFakeHttp();
    ScopedFakeHttp(const ScopedFakeHttp&) = delete;
    ScopedFakeHttp& operator=(const ScopedFakeHttp&) = delete;

    FakeHttpTransport& operator*() { return *_fake; }
    FakeHttpTransport* operator->() { return _fake.get(); }

private:
    std::shared_ptr<FakeHttpTransport> _fake;
    std::shared_ptr<engine::HttpTransport> _previous;
};

} // namespace testing_support

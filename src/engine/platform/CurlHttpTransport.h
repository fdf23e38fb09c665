// The real HTTP transport: libcurl's multi interface, never blocking. Poll()
// advances every transfer and runs the callbacks of the finished ones, so they
// arrive on the thread that polls (the main thread). Only http and https are
// allowed, TLS certificates and host names are always verified, redirects are
// not followed and nothing is cached. libcurl itself is loaded when the
// first transport is made (see CurlLibrary).
#pragma once

#include "engine/net/HttpTransport.h"

#include <memory>

namespace engine::platform {

class CurlHttpTransport final : public HttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void Send(HttpRequest request, HttpCallback done) override;
    void Poll() override;
    [[nodiscard]] std::size_t InFlight() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine::platform

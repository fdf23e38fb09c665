// A real HTTP server on 127.0.0.1 for tests of network code: register routes
// on Routes() (cpp-httplib), then Start(); it listens on a free port in its
// own thread until destroyed. Handlers run on that thread.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    // A TLS server with the given certificate and key files.
    LoopbackHttpServer(const std::string& certFile, const std::string& keyFile);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    [[nodiscard]] httplib::Server& Routes() { return *_server; }
    // Binds and starts listening; returns false when no port could be had.
    bool Start();
    void Stop();

    [[nodiscard]] int Port() const noexcept { return _port; }
    // "http://127.0.0.1:PORT" (or https for a TLS server), no trailing slash.
    [[nodiscard]] std::string BaseUrl() const;

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    bool _tls = false;
};

// A port on 127.0.0.1 that nothing listens on (bound, then released).
[[nodiscard]] int UnusedLoopbackPort();

} // namespace testing_support

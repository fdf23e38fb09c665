// Loopback test server.
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

LoopbackHttpServer::LoopbackHttpServer()
    : _server(std::make_unique<httplib::Server>())
{
}

// The TLS server is held through its base type, so routes, Start and Stop work the same for both
// kinds; _tls only picks the scheme in BaseUrl.
LoopbackHttpServer::LoopbackHttpServer(const std::string& certFile, const std::string& keyFile)
    : _server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()))
    , _tls(true)
{
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    Stop();
}

bool LoopbackHttpServer::Start()
{
    // One request per connection: a kept-alive client connection would hold
    // up Stop() for the server's keep-alive time.
    _server->set_keep_alive_max_count(1);
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0)
        return false;
    // The port is bound by now, so _port is known before the thread starts and the thread only has
    // to listen.
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Returning only once the server reports that it is running lets a test send its first request
    // straight away.
    while (!_server->is_running())
        std::this_thread::yield();
    return true;
}

void LoopbackHttpServer::Stop()
{
    // Not joinable before Start, after a failed bind or after an earlier Stop, so Stop may be
    // called again, as the destructor does.
    if (_thread.joinable()) {
        _server->stop();
        _thread.join();
    }
}

std::string LoopbackHttpServer::BaseUrl() const
{
    return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port);
}

int UnusedLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to pick a free port; getsockname then writes the chosen one back in
    // network byte order, hence the ntohs.
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace testing_support

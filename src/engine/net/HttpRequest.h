// One HTTP request as the game describes it: method, URL, headers, a UTF-8
// body and a time-out. Plain data, copied into the transport when sent.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put, Head, Delete };

[[nodiscard]] const char* ToString(HttpMethod method) noexcept;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 10.0;
    // Bodies larger than this end the transfer as a transport error, so a
    // runaway server cannot fill the memory.
    std::size_t maxBodyBytes = 8u * 1024u * 1024u;

    HttpRequest& SetHeader(std::string name, std::string value);
};

} // namespace engine

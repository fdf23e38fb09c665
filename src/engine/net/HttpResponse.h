// What came back from a request: the outcome of one transfer. `response` is
// empty when nothing was received (refused connection, time-out, TLS or other
// transport error); `error` then says why, for the log.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    long status = 0;
    std::string body;
    // In arrival order; names as the server sent them.
    std::vector<std::pair<std::string, std::string>> headers;

    // The first value of a header, names compared without case.
    [[nodiscard]] std::optional<std::string> Header(std::string_view name) const;
    // 200 to 299, or 304.
    [[nodiscard]] bool IsSuccess() const noexcept { return (status >= 200 && status <= 299) || status == 304; }
};

struct HttpResult {
    std::optional<HttpResponse> response;
    std::string error;

    [[nodiscard]] bool HasResponse() const noexcept { return response.has_value(); }
};

} // namespace engine

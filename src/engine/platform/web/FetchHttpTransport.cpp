// fetch behind the engine's HTTP transport interface.
#include "engine/platform/web/FetchHttpTransport.h"

#include "engine/core/Log.h"

#include <emscripten.h>

#include <cstring>
#include <exception>
#include <string>

extern "C" {
// library_vantaro.js. `headers` is "name\nvalue\n" pairs.
void vantaro_fetch_start(int transport, int id, const char* method, const char* url, const char* headers,
                         const char* body, int bodyLength, int timeoutMs, double maxBodyBytes);
void vantaro_fetch_cancel(int transport);
}

namespace engine::platform {
namespace {

// Transports by number, so a fetch that ends after its transport is gone
// finds nothing instead of a dangling pointer.
std::map<int, FetchHttpTransport*>& Live()
{
    static std::map<int, FetchHttpTransport*> live;
    return live;
}
int g_nextSerial = 1;

bool HasHeader(const HttpRequest& request, std::string_view name)
{
    for (const auto& [key, value] : request.headers)
        if (key.size() == name.size() && strncasecmp(key.c_str(), name.data(), name.size()) == 0)
            return true;
    return false;
}

} // namespace

FetchHttpTransport::FetchHttpTransport() : _serial(g_nextSerial++)
{
    Live()[_serial] = this;
}

FetchHttpTransport::~FetchHttpTransport()
{
    // Unfinished transfers are dropped without their callbacks: their owners
    // may be gone by now.
    Live().erase(_serial);
    vantaro_fetch_cancel(_serial);
}

void FetchHttpTransport::Send(HttpRequest request, HttpCallback done)
{
    static int ids = 0;
    const int id = ++ids;
    std::string headers;
    for (const auto& [name, value] : request.headers)
        headers += name + "\n" + value + "\n";
    // No answer from a cache on the way.
    if (!HasHeader(request, "Cache-Control"))
        headers += "Cache-Control\nno-cache\n";
    const bool hasBody = request.method == HttpMethod::Post || request.method == HttpMethod::Put;
    const int timeoutMs = std::max(1, static_cast<int>(request.timeoutSeconds * 1000.0));
    _running.emplace(id, std::move(done));
    vantaro_fetch_start(_serial, id, ToString(request.method), request.url.c_str(), headers.c_str(),
                        hasBody ? request.body.data() : nullptr, hasBody ? static_cast<int>(request.body.size()) : -1,
                        timeoutMs, static_cast<double>(request.maxBodyBytes));
}

void FetchHttpTransport::Finish(int id, HttpResult result)
{
    auto it = _running.find(id);
    if (it == _running.end())
        return;
    _finished.push_back({std::move(it->second), std::move(result)});
    _running.erase(it);
}

void FetchHttpTransport::Poll()
{
    std::vector<Finished> finished = std::move(_finished);
    _finished.clear();
    // Callbacks run after the bookkeeping, so they may send new requests.
    RunFinishedCallbacks(finished);
}

std::size_t FetchHttpTransport::InFlight() const
{
    return _running.size() + _finished.size();
}

} // namespace engine::platform

// The page's answer to one fetch: a status (0 with `error` set when nothing
// came back), the headers as "name\nvalue\n" pairs and the body.
extern "C" EMSCRIPTEN_KEEPALIVE void vantaro_fetch_done(int transport, int id, int status, const char* headers,
                                                        const char* body, int bodyLength, const char* error)
{
    auto& live = engine::platform::Live();
    auto it = live.find(transport);
    if (it == live.end())
        return;
    engine::HttpResult result;
    if (error && *error) {
        result.error = error;
    } else {
        engine::HttpResponse response;
        response.status = status;
        if (body && bodyLength > 0)
            response.body.assign(body, static_cast<size_t>(bodyLength));
        std::string_view rest = headers ? headers : "";
        while (!rest.empty()) {
            const auto nameEnd = rest.find('\n');
            if (nameEnd == std::string_view::npos)
                break;
            const auto valueEnd = rest.find('\n', nameEnd + 1);
            const std::string_view value = rest.substr(nameEnd + 1, valueEnd == std::string_view::npos ? std::string_view::npos : valueEnd - nameEnd - 1);
            response.headers.emplace_back(std::string(rest.substr(0, nameEnd)), std::string(value));
            if (valueEnd == std::string_view::npos)
                break;
            rest.remove_prefix(valueEnd + 1);
        }
        result.response = std::move(response);
    }
    it->second->Finish(id, std::move(result));
}

// Operator calls against the test Parse Servers.
#include "support/TestBackend.h"

#include "engine/platform/CurlHttpTransport.h"
#include "online/UrlEncoding.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

std::string Env(const char* name)
{
    // An unset variable and an empty one read the same, so callers need only test for empty.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::optional<ParseEndpoint> EndpointFromEnvironment(const std::string& prefix)
{
    ParseEndpoint endpoint {Env((prefix + "_URL").c_str()), Env((prefix + "_APP_ID").c_str()),
                            Env((prefix + "_REST_KEY").c_str()), Env((prefix + "_MASTER_KEY").c_str())};
    // An endpoint counts only when all four values are there; a half-filled environment is treated
    // like none.
    if (endpoint.url.empty() || endpoint.appId.empty() || endpoint.restKey.empty() || endpoint.masterKey.empty())
        return std::nullopt;
    return endpoint;
}

} // namespace

std::optional<TestBackend> TestBackend::FromEnvironment()
{
    auto primary = EndpointFromEnvironment("VANTARO_TEST_PARSE");
    auto secondary = EndpointFromEnvironment("VANTARO_TEST_PARSE2");
    // Both servers must be configured, as a backend with only one would leave tests of the other
    // with empty addresses.
    if (!primary || !secondary)
        return std::nullopt;
    TestBackend backend;
    backend._primary = *primary;
    backend._secondary = *secondary;
    return backend;
}

bool TestBackend::IsRequired()
{
    return Env("VANTARO_SERVICES_REQUIRED") == "1";
}

std::string TestBackend::MissingMessage()
{
    return "no test backend: run `scripts/backend start`, then `set -a; . build/backend/backend.env; set +a` "
           "before running this test by hand (scripts/test does both)";
}

// Every server call in this class goes through here. It makes the callback-based transport
// synchronous by polling until the callback has filled `result`. The path is joined to the url as
// it is, and callers pass it without a leading slash, so the url has to end in one.
std::pair<long, nlohmann::json> TestBackend::Admin(const ParseEndpoint& server, engine::HttpMethod method,
                                                   const std::string& path, const nlohmann::json& body) const
{
    engine::platform::CurlHttpTransport transport;
    engine::HttpRequest request;
    request.method = method;
    request.url = server.url + path;
    request.timeoutSeconds = 10.0;
    request.SetHeader("X-Parse-Application-Id", server.appId)
        .SetHeader("X-Parse-Master-Key", server.masterKey)
        .SetHeader("Content-Type", "application/json");
    if (!body.is_null())
        request.body = body.dump();
    std::optional<engine::HttpResult> result;
    transport.Send(request, [&](const engine::HttpResult& r) { result = r; });
    // Longer than the request's own 10 seconds, so a slow server normally ends as the transport's
    // timeout; this bounds the loop if no callback comes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        transport.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Status 0 with a null body stands for no HTTP answer at all, which callers see as just
    // another status that isn't the one they want.
    if (!result || !result->response)
        return {0, nullptr};
    // Parsing without exceptions turns a body that isn't JSON into a discarded value, which is no
    // object; hence the is_object() checks in Query and Create.
    return {result->response->status, nlohmann::json::parse(result->response->body, nullptr, false)};
}

void TestBackend::SetRemoteSettings(const ParseEndpoint& server,
                                    const std::vector<std::pair<std::string, std::string>>& rows) const
{
    // The old rows go first, so the class ends up holding just `rows`. The steps are separate
    // requests: a reader in between can see a partly filled class, and so can one after Create
    // throws.
    for (const auto& row : Query(server, "RemoteSettings"))
        Admin(server, engine::HttpMethod::Delete, "classes/RemoteSettings/" + row.value("objectId", ""));
    for (const auto& [key, value] : rows)
        Create(server, "RemoteSettings", {{"Key", key}, {"Value", value}});
}

std::vector<nlohmann::json> TestBackend::Query(const ParseEndpoint& server, const std::string& className,
                                               const nlohmann::json& where) const
{
    // Asks for at most 1000 rows in one request, with no paging. The filter is JSON, so it has to
    // be URL-encoded to survive in the query string.
    std::string path = "classes/" + className + "/?limit=1000";
    if (!where.is_null())
        path += "&where=" + App::UrlEncode(where.dump());
    const auto [status, body] = Admin(server, engine::HttpMethod::Get, path);
    std::vector<nlohmann::json> rows;
    // Any failure gives an empty list, which a caller can't tell from a class without rows.
    if (status == 200 && body.is_object() && body.contains("results") && body["results"].is_array())
        for (const auto& row : body["results"])
            rows.push_back(row);
    return rows;
}

nlohmann::json TestBackend::Get(const ParseEndpoint& server, const std::string& className,
                                const std::string& objectId) const
{
    const auto [status, body] = Admin(server, engine::HttpMethod::Get, "classes/" + className + "/" + objectId);
    // Null for a missing row and for any other status but 200.
    return status == 200 ? body : nlohmann::json();
}

std::string TestBackend::Create(const ParseEndpoint& server, const std::string& className,
                                const nlohmann::json& fields) const
{
    const auto [status, body] = Admin(server, engine::HttpMethod::Post, "classes/" + className + "/", fields);
    // Only 201 counts as created. Throwing here stops a test at its setup instead of letting it go
    // on without its row.
    if (status != 201 || !body.is_object())
        throw std::runtime_error("creating a " + className + " row failed: HTTP " + std::to_string(status));
    return body.value("objectId", "");
}

void TestBackend::Update(const ParseEndpoint& server, const std::string& className, const std::string& objectId,
                         const nlohmann::json& fields) const
{
    const auto [status, body] = Admin(server, engine::HttpMethod::Put, "classes/" + className + "/" + objectId, fields);
    if (status != 200)
        throw std::runtime_error("updating a " + className + " row failed: HTTP " + std::to_string(status));
}

RemoteSettingsLock::RemoteSettingsLock()
{
    const std::string dir = Env("VANTARO_TEST_BACKEND_DIR");
    const std::string path = (dir.empty() ? std::string("/tmp") : dir) + "/remote_settings.lock";
    // The lock belongs to this open file, so it holds between processes and also between two
    // objects in one process; a second one made on the same thread while the first lives would
    // wait forever. O_CLOEXEC keeps programs started meanwhile from inheriting it.
    _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_fd >= 0)
        ::flock(_fd, LOCK_EX);
}

RemoteSettingsLock::~RemoteSettingsLock()
{
    // The file itself stays: deleting it could leave one process waiting on the old file while
    // another locks a new one of the same name.
    if (_fd >= 0) {
        ::flock(_fd, LOCK_UN);
        ::close(_fd);
    }
}

} // namespace testing_support

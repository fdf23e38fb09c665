// The libcurl transport against real loopback servers: what arrives, what
// comes back, and every way of getting no response.
#include "engine/net/Http.h"
#include "engine/platform/CurlHttpTransport.h"
#include "support/HttpPump.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

namespace {

using engine::Http;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResult;
using testing_support::LoopbackHttpServer;
using testing_support::PumpHttpUntil;

// Runs each test on a new libcurl transport and puts the earlier one back afterwards. Requests go
// through the static Http interface, so the swap is what makes it use libcurl here.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetTransport hands back the transport it replaces, which is kept for TearDown.
        _previous = Http::SetTransport(std::make_shared<engine::platform::CurlHttpTransport>());
    }
    void TearDown() override
    {
        _release = true;
        Http::SetTransport(std::move(_previous));
    }

    // Sends and pumps until the callback ran; fails the test if it never does.
    HttpResult Fetch(HttpRequest request, double limitSeconds = 10.0)
    {
        std::optional<HttpResult> result;
        Http::Send(std::move(request), [&](const HttpResult& r) { result = r; });
        // An EXPECT, because gtest's ASSERT macros need a function returning void. If the pump
        // gives up, the optional is still empty and a default HttpResult goes back, leaving the
        // caller's own checks to fail.
        EXPECT_TRUE(PumpHttpUntil([&] { return result.has_value(); }, limitSeconds));
        return result.value_or(HttpResult {});
    }

    // The 5 second time-out is shorter than Fetch's usual limit of 10, so a stuck request ends
    // through the transport, with its reason, before the pump gives up.
    static HttpRequest Request(HttpMethod method, std::string url, std::string body = {})
    {
        HttpRequest request;
        request.method = method;
        request.url = std::move(url);
        request.body = std::move(body);
        request.timeoutSeconds = 5.0;
        return request;
    }

    // Atomic because the test sets it while the /slow handler polls it on a server thread.
    std::atomic<bool> _release {false};
    std::shared_ptr<engine::HttpTransport> _previous;
};

TEST_F(HttpClientTest, GetSendsHeadersAndReturnsStatusBodyAndHeaders)
{
    LoopbackHttpServer server;
    std::string seenAppId, seenCache, seenType;
    // The handler writes into the test's locals by reference. They are read after Fetch has
    // returned the answer, when the handler has filled them in.
    server.Routes().Get("/parse/classes/Thing/", [&](const httplib::Request& req, httplib::Response& res) {
        seenAppId = req.get_header_value("X-Parse-Application-Id");
        seenCache = req.get_header_value("Cache-Control");
        seenType = req.get_header_value("Content-Type");
        res.set_header("Date", "Wed, 23 Dec 2026 05:00:00 GMT");
        res.set_content(R"({"results":[]})", "application/json");
    });
    ASSERT_TRUE(server.Start());

    auto request = Request(HttpMethod::Get, server.BaseUrl() + "/parse/classes/Thing/");
    request.SetHeader("X-Parse-Application-Id", "app").SetHeader("Content-Type", "application/json");
    const auto result = Fetch(request);

    ASSERT_TRUE(result.HasResponse()) << result.error;
    EXPECT_EQ(result.response->status, 200);
    EXPECT_TRUE(result.response->IsSuccess());
    EXPECT_EQ(result.response->body, R"({"results":[]})");
    // The server sent "Date" and "Content-Type"; asking in other letter cases shows that lookup
    // ignores case.
    EXPECT_EQ(result.response->Header("date"), "Wed, 23 Dec 2026 05:00:00 GMT");
    EXPECT_EQ(result.response->Header("CONTENT-TYPE"), "application/json");
    EXPECT_FALSE(result.response->Header("x-missing").has_value());
    EXPECT_EQ(seenAppId, "app");
    EXPECT_EQ(seenType, "application/json");
    // The test sets no Cache-Control header, so this value is added on the way out.
    EXPECT_EQ(seenCache, "no-cache");
}

TEST_F(HttpClientTest, EveryMethodArrivesWithItsUtf8Body)
{
    LoopbackHttpServer server;
    // One handler serves all the routes and sends back the method and body it saw. POST answers
    // 201 instead of 200, so the status must really come from the server.
    auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Method", req.method);
        res.set_content(req.body, "text/plain; charset=utf-8");
        res.status = req.method == "POST" ? 201 : 200;
    };
    server.Routes().Post("/echo", echo).Put("/echo", echo).Get("/echo", echo).Delete("/echo", echo);
    ASSERT_TRUE(server.Start());

    // Several characters take more than one byte in UTF-8, so a length counted in characters would
    // cut the body short.
    const std::string body = "{\"name\":\"Zoë ⚽ 日本\"}";
    struct Case {
        HttpMethod method;
        std::string body;
        long status;
        std::string echoed;
    };
    const Case cases[] = {
        {HttpMethod::Post, body, 201, body},
        {HttpMethod::Put, body, 200, body},
        {HttpMethod::Get, "", 200, ""},
        {HttpMethod::Delete, "", 200, ""},
        {HttpMethod::Head, "", 200, ""}, // httplib answers HEAD from the GET route, without a body
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::ToString(c.method));
        const auto result = Fetch(Request(c.method, server.BaseUrl() + "/echo", c.body));
        ASSERT_TRUE(result.HasResponse()) << result.error;
        EXPECT_EQ(result.response->status, c.status);
        EXPECT_EQ(result.response->body, c.echoed);
        EXPECT_EQ(result.response->Header("x-method"), c.method == HttpMethod::Head ? "HEAD" : engine::ToString(c.method));
    }
}

// Any status the server sends counts as a response, with its body kept; IsSuccess alone tells good
// from bad.
TEST_F(HttpClientTest, ErrorStatusesAreResponsesNotFailures)
{
    LoopbackHttpServer server;
    server.Routes().Get("/boom", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("oops", "text/plain");
    });
    server.Routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.status = 304;
    });
    ASSERT_TRUE(server.Start());

    const auto boom = Fetch(Request(HttpMethod::Get, server.BaseUrl() + "/boom"));
    ASSERT_TRUE(boom.HasResponse());
    EXPECT_EQ(boom.response->status, 500);
    EXPECT_FALSE(boom.response->IsSuccess());
    EXPECT_EQ(boom.response->body, "oops");

    // No route matches this path, so httplib itself answers 404.
    const auto missing = Fetch(Request(HttpMethod::Get, server.BaseUrl() + "/nothing-here"));
    ASSERT_TRUE(missing.HasResponse());
    EXPECT_EQ(missing.response->status, 404);

    const auto notModified = Fetch(Request(HttpMethod::Get, server.BaseUrl() + "/moved"));
    ASSERT_TRUE(notModified.HasResponse());
    // A 304 counts as success although it is outside the 200 range.
    EXPECT_TRUE(notModified.response->IsSuccess());
}

TEST_F(HttpClientTest, FailuresEndWithNoResponseAndAReason)
{
    LoopbackHttpServer server;
    server.Routes().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        // Waits up to 300 x 10 ms = 3 s, ten times the 0.3 s time-out of its case, but leaves
        // within one step once _release is set.
        for (int i = 0; i < 300 && !_release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late", "text/plain");
    });
    server.Routes().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(3 * 1024 * 1024, 'x'), "text/plain");
    });
    ASSERT_TRUE(server.Start());
    // Nothing listens on this port, so the connection is refused at once.
    const std::string refused = "http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()) + "/";

    struct Case {
        const char* name;
        std::string url;
        double timeout;
        std::string reasonFragment;
    };
    // An empty fragment is found in every string, so those rows ask for some error text without
    // fixing its wording, which comes from libcurl or the system.
    const Case cases[] = {
        {"refused", refused, 5.0, ""},
        {"time-out", server.BaseUrl() + "/slow", 0.3, "timed out"},
        {"body over the limit", server.BaseUrl() + "/huge", 5.0, "larger than"},
        {"file scheme", "file:///etc/hostname", 5.0, ""},
        {"no scheme at all", "not a url", 5.0, ""},
        {"empty url", "", 5.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Request(HttpMethod::Get, c.url);
        request.timeoutSeconds = c.timeout;
        // 1 MiB, against the 3 MiB that /huge sends. The limit is the same for all rows but
        // matters to that one.
        request.maxBodyBytes = 1024 * 1024;
        const auto started = std::chrono::steady_clock::now();
        const auto result = Fetch(request, 5.0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_FALSE(result.HasResponse());
        EXPECT_FALSE(result.error.empty());
        EXPECT_NE(result.error.find(c.reasonFragment), std::string::npos) << result.error;
        // The slow handler would need 3 s, so staying under 2 s shows that the time-out ends the
        // request without waiting for the server.
        EXPECT_LT(seconds, 2.0);
    }
    _release = true; // lets the slow handler finish before the server stops
}

// A throw-away self-signed certificate for 127.0.0.1.
bool WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath)
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    if (!key || !cert)
        return false;
    // The fields are filled in before X509_sign, since the signature covers them; a later change
    // would make it invalid.
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid from now for 3600 seconds, one hour.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject, signed with its own key, is what makes it self-signed.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    FILE* certFile = std::fopen(certPath.c_str(), "wb");
    FILE* keyFile = std::fopen(keyPath.c_str(), "wb");
    // The null cipher and passphrase write the key unencrypted, so the server can load it without
    // a prompt. Both files are closed before returning, so their contents are flushed by the time
    // the server opens them.
    const bool ok = certFile && keyFile && PEM_write_X509(certFile, cert)
        && PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (certFile)
        std::fclose(certFile);
    if (keyFile)
        std::fclose(keyFile);
    // X509_set_pubkey took its own reference to the key, so the certificate and the key are each
    // freed here.
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused)
{
    // The process id keeps test processes running side by side out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("vantaro_tls_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto cert = (dir / "cert.pem").string();
    const auto key = (dir / "key.pem").string();
    ASSERT_TRUE(WriteSelfSignedCertificate(cert, key));

    LoopbackHttpServer server(cert, key);
    server.Routes().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    ASSERT_TRUE(server.Start());

    const auto result = Fetch(Request(HttpMethod::Get, server.BaseUrl() + "/"));
    EXPECT_FALSE(result.HasResponse());
    // The certificate is in date and names the right address, but no trusted issuer stands behind
    // it. Looking for the word in the error rules out a failure for some unrelated reason, such as
    // a refused connection.
    EXPECT_NE(result.error.find("certificate"), std::string::npos) << result.error;
    server.Stop();
    std::filesystem::remove_all(dir);
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsidePollAndMaySendMore)
{
    LoopbackHttpServer server;
    server.Routes().Get(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.matches[1], "text/plain");
    });
    ASSERT_TRUE(server.Start());

    std::vector<std::string> bodies;
    bool inPoll = false;
    bool calledOutsidePoll = false;
    // A named std::function, captured by reference, so that the callback can pass itself to Send
    // again. It has to outlive the requests that use it.
    std::function<void(const HttpResult&)> onDone = [&](const HttpResult& r) {
        // Once set, the flag stays set, so a single call outside Poll is enough to fail the test.
        calledOutsidePoll |= !inPoll;
        bodies.push_back(r.HasResponse() ? r.response->body : "none");
        // True for the first answer alone, so three requests lead to one follow-up and four bodies
        // in total.
        if (bodies.size() == 1) // a follow-up from inside the callback
            Http::Send(Request(HttpMethod::Get, server.BaseUrl() + "/n/99"), onDone);
    };
    for (int i = 0; i < 3; ++i)
        Http::Send(Request(HttpMethod::Get, server.BaseUrl() + "/n/" + std::to_string(i)), onDone);
    EXPECT_TRUE(bodies.empty());
    EXPECT_EQ(Http::InFlight(), 3u);

    // Pumps by hand instead of through PumpHttpUntil, so that inPoll is true exactly while Poll
    // runs. The deadline turns a lost callback into a failed count instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (bodies.size() < 4 && std::chrono::steady_clock::now() < deadline) {
        inPoll = true;
        Http::Poll();
        inPoll = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_FALSE(calledOutsidePoll);
    // The requests run at the same time and may finish in any order; sorting makes the comparison
    // independent of it.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string> {"0", "1", "2", "99"}));
    EXPECT_EQ(Http::InFlight(), 0u);
}

} // namespace

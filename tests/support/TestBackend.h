// The real Parse Servers the backend tests talk to (started by scripts/backend,
// found through the VANTARO_TEST_PARSE* environment variables), and the
// operator's side of them: master-key calls that seed rows and read back what
// the game wrote. Calls are synchronous, on a transport of their own.
#pragma once

#include "engine/net/HttpRequest.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ParseEndpoint {
    std::string url; // ends in "/parse/"
    std::string appId;
    std::string restKey;
    std::string masterKey;
};

class TestBackend {
public:
    // Both servers, or nothing when the environment does not name them.
    [[nodiscard]] static std::optional<TestBackend> FromEnvironment();
    // Whether the test run promised the backend (scripts/test), so that a
    // missing one is a failure rather than a skip.
    [[nodiscard]] static bool IsRequired();
    [[nodiscard]] static std::string MissingMessage();

    [[nodiscard]] const ParseEndpoint& Primary() const { return _primary; }
    [[nodiscard]] const ParseEndpoint& Secondary() const { return _secondary; }

    // Master-key request; returns the status and the parsed body (null when
    // there was no answer or it was not JSON).
    std::pair<long, nlohmann::json> Admin(const ParseEndpoint& server, engine::HttpMethod method,
                                          const std::string& path, const nlohmann::json& body = nullptr) const;

    // Replaces every row of the class RemoteSettings with these Key/Value rows.
    void SetRemoteSettings(const ParseEndpoint& server, const std::vector<std::pair<std::string, std::string>>& rows) const;
    // Every object of a class matching a where-clause (all when null).
    [[nodiscard]] std::vector<nlohmann::json> Query(const ParseEndpoint& server, const std::string& className,
                                                    const nlohmann::json& where = nullptr) const;
    [[nodiscard]] nlohmann::json Get(const ParseEndpoint& server, const std::string& className,
                                     const std::string& objectId) const;
    std::string Create(const ParseEndpoint& server, const std::string& className, const nlohmann::json& fields) const;
    void Update(const ParseEndpoint& server, const std::string& className, const std::string& objectId,
                const nlohmann::json& fields) const;

private:
    ParseEndpoint _primary;
    ParseEndpoint _secondary;
};

// Held by every test that writes the shared RemoteSettings rows, so parallel
// test processes (ctest -j) take turns. A file lock beside the backend state.
class RemoteSettingsLock {
public:
    RemoteSettingsLock();
    ~RemoteSettingsLock();
    RemoteSettingsLock(const RemoteSettingsLock&) = delete;
    RemoteSettingsLock& operator=(const RemoteSettingsLock&) = delete;

private:
    int _fd = -1;
};

} // namespace testing_support

// Declares `name` as the TestBackend, or skips the test (run by hand) or
// fails it (run by scripts/test) when there is none.
#define VANTARO_REQUIRE_BACKEND(name)                                                   \
    auto name##Optional = ::testing_support::TestBackend::FromEnvironment();           \
    if (!name##Optional) {                                                             \
        if (::testing_support::TestBackend::IsRequired())                              \
            FAIL() << ::testing_support::TestBackend::MissingMessage();               \
        else                                                                           \
            GTEST_SKIP() << ::testing_support::TestBackend::MissingMessage();         \
    }                                                                                  \
    const ::testing_support::TestBackend& name = *name##Optional

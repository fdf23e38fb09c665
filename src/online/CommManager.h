// The one component that talks to the game's Parse backend over REST: the
// request conventions, the choice between the built-in and a migrated server,
// the remote settings fetch, the periodic connectivity check and a small
// server clock (this file and CommManager.cpp), and the user-record sync
// (CommManagerUserData.cpp). Lives for the whole run on a persistent object
// made with the "Stadium" scene; every long operation is a frame task on it.
// The keys travel in headers only and never reach the log.
#pragma once

#include "base/Singleton.h"
#include "engine/core/Connection.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/tasks/Task.h"
#include "online/CustomHTTPResponseItem.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace App::Legacy {
class DataField;
}

namespace App {

class CommManager : public Legacy::Singleton<CommManager> {
public:
    // The member name is the backend class name in URLs.
    enum class ParseClass { RemoteSettings = 0, UserData = 1, WormActivator = 2 };

    struct AppRemoteSettingsData {
        std::string Key;
        std::string Value;
    };

    using FieldList = std::span<Legacy::DataField* const>;
    using ResponseCallback = std::function<void(CustomHTTPResponseItem)>;

    // ---- server choice and request conventions ----
    [[nodiscard]] static bool IsMigrating();
    [[nodiscard]] static std::string GetParseUrl();
    [[nodiscard]] static std::string GetParseID();
    [[nodiscard]] static std::string GetParseRestAPIKey();
    [[nodiscard]] static std::string GetParseClassUrl(ParseClass parseClass);
    static void AddHeader(engine::HttpRequest& request);
    // Unwraps a query answer ({"results":[...]}): the array, or its first
    // element, as JSON text; empty on any failure.
    [[nodiscard]] static std::string GetRemoteRawData(std::string_view input, bool isFirstItemOnly);
    [[nodiscard]] static bool IsAlreadyOnRemote();

    // ---- remote settings ----
    engine::Task IEGetAppRemoteSettings(bool isForced);
    static void SaveAppRemoteSettings(const std::vector<AppRemoteSettingsData>& list, FieldList fields);
    [[nodiscard]] std::string GetAppRemoteSettingsUrl() const;
    engine::Task IEGetMigrationSettings();
    static void DeleteMigrationSettings();

    // ---- connectivity ----
    engine::Task IECheckNetLoop();
    engine::Task IECheckNet();
    [[nodiscard]] bool IsConnected() const noexcept { return _isConnected; }
    // The platform's focus event; the first gain of the run only counts itself.
    void OnApplicationFocus(bool hasFocus);
    // The clock follows the check's "date" only while the home screen is up;
    // the screen flow says when that is (until it does: never).
    static void SetHomeScreenQuery(std::function<bool()> isHomeShown);

    // ---- server clock (milliseconds / seconds since 1970) ----
    [[nodiscard]] int64_t GetUTCTimeMs() const;
    [[nodiscard]] int64_t GetUTCTime() const { return GetUTCTimeMs() / 1000; }
    [[nodiscard]] int64_t GetLocalTimeMs() const;
    [[nodiscard]] int64_t GetLocalTime() const { return GetLocalTimeMs() / 1000; }
    [[nodiscard]] int64_t GetServerTimeMs() const { return _serverTime != 0 ? _serverTime : _utcTime; }
    void SetServerTimeMs(int64_t serverTime) { _serverTime = serverTime; }

    // ---- user record ----
    engine::Task IESyncUserData();
    engine::Task IEPostUserData();
    // Without `paramDict`, the whole local record (33 members).
    engine::Task IEPutUserData(std::optional<nlohmann::ordered_json> paramDict = std::nullopt);
    engine::Task IEGetUserDataByUserUUID(ResponseCallback callback, std::string uuidParam);
    engine::Task IEGetUserDataByParseUUId(ResponseCallback callback);
    engine::Task IEGetUserDataByLowerUsername(std::string lowerUsername, ResponseCallback callback);
    // The record this device created, for a create whose answer never came.
    engine::Task IEGetUserDataByDeviceUUID(ResponseCallback callback);
    // Empty for an empty uuid.
    [[nodiscard]] static std::string GetUserDataUrlByUserUUID(const std::string& uuid);
    [[nodiscard]] static std::string GetUserDataUrlByParseUUID();
    [[nodiscard]] static std::string GetUserDataUrlByDeviceUUID();
    [[nodiscard]] static std::string GetUserDataUrlByLowerUsername(const std::string& lowerUsername);
    // FieldArr, PushOnlyFieldArr, FieldArr_Single and, for a create,
    // GetOnlyFieldArr: 34 members for a create, 33 otherwise, in that order.
    [[nodiscard]] static nlohmann::ordered_json GetLocalUserData(bool isPost);
    // Returns the fields it set (a value a field refuses is left out).
    static std::vector<Legacy::DataField*> SaveLocalUserData(const nlohmann::json& dict, FieldList fields);

protected:
    void Awake() override;
    void Update() override;

private:
    // One request in flight and its answer.
    struct Exchange {
        bool done = false;
        engine::HttpResult result;
    };

    // Sends with the backend conventions (or without the backend headers) and
    // hands back the exchange to wait on.
    static std::shared_ptr<Exchange> Send(engine::HttpMethod method, std::string url, std::string body,
                                          bool withBackendHeaders);
    static engine::Task IEWait(std::shared_ptr<Exchange> exchange);
    // Why there was no answer (refused, time-out, ...), for the log.
    void LogTransportError(const std::string& prefix, const Exchange& exchange) const;
    void SyncClockFromDate(const engine::HttpResponse& response);
    static std::function<bool()>& HomeScreenQuery();
    engine::Task IEGetUserDataByQuery(std::string prefix, std::string url, ResponseCallback callback,
                                      bool warnWhenEmpty);
    // Takes the object id (and, logged in, the creation date) of a record
    // found on the backend; false when it has no usable id.
    bool AdoptRecordId(const std::string& rawRecord);

    int64_t _utcTime = 0;
    int64_t _localTime = 0;
    int64_t _serverTime = 0;
    int64_t _deltaTime = 0;
    double _lastFrameTime = 0.0;
    bool _isConnected = false;
    int _countOnApplicationFocus = 0;
    engine::Connection _focusConnection;
};

} // namespace App

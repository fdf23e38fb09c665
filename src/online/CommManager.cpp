// Backend conventions, remote settings, connectivity and the server clock.
#include "online/CommManager.h"

#include "base/AppActions.h"
#include "base/JsonNesting.h"
#include "common/LegacyUtils.h"
#include "engine/app/ApplicationEvents.h"
#include "engine/net/Http.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Time.h"
#include "online/FieldJson.h"
#include "online/HttpDate.h"
#include "persistence/ExtendedPrefs.h"
#include "persistence/LocalData.h"
#include "persistence/ParseSettings.h"
#include "persistence/RemoteSettings.h"
#include "persistence/UserData.h"

#include <chrono>
#include <cmath>

namespace App {

using engine::HttpMethod;
using Legacy::DataField;

namespace {

// Both fallbacks are in seconds and stand in when the matching remote setting is zero or less.
constexpr int DEFAULT_HTTP_REQUEST_TIMEOUT = 10;
constexpr int DEFAULT_CHECKING_NET_GAP = 30;

const char* ClassName(CommManager::ParseClass parseClass)
{
    switch (parseClass) {
    case CommManager::ParseClass::RemoteSettings: return "RemoteSettings";
    case CommManager::ParseClass::UserData: return "UserData";
    case CommManager::ParseClass::WormActivator: return "WormActivator";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new class is added without its name.
    return "RemoteSettings";
}

// A time-out of zero or less (a bad remote value) would fail every request
// at once, the settings fetch included, and so could never be repaired.
double RequestTimeoutSeconds()
{
    const int timeout = RemoteSettings::HTTPRequestTimeout().GetInt();
    return timeout > 0 ? timeout : DEFAULT_HTTP_REQUEST_TIMEOUT;
}

// Answers go into log lines shortened: a server may send megabytes.
std::string Excerpt(const std::string& text)
{
    // A 3000-byte answer comes out as its first 1024 bytes followed by "... (3000 bytes)"; one of
    // exactly 1024 bytes is returned whole.
    constexpr std::size_t LIMIT = 1024;
    if (text.size() <= LIMIT)
        return text;
    return text.substr(0, LIMIT) + "... (" + std::to_string(text.size()) + " bytes)";
}

} // namespace

std::function<bool()>& CommManager::HomeScreenQuery()
{
    // Created on first use and shared by the whole class, so the query can be set before any
    // manager exists. It stays empty until then, and callers must test it before calling it.
    static std::function<bool()> query;
    return query;
}

void CommManager::SetHomeScreenQuery(std::function<bool()> isHomeShown)
{
    HomeScreenQuery() = std::move(isHomeShown);
}

// ---- server choice and request conventions ----

bool CommManager::IsMigrating()
{
    // All four values must be present; a half-filled set counts as no migration. The URL, id and
    // key getters below all ask this same question, so a request never pairs one server's address
    // with the other's credentials.
    return !RemoteSettings::ParseUrl_Single().GetString().empty()
        && !RemoteSettings::ParseId_Single().GetString().empty()
        && !RemoteSettings::ParseRestAPIKey_Single().GetString().empty()
        && !RemoteSettings::ParseDotNetKey_Single().GetString().empty();
}

std::string CommManager::GetParseUrl()
{
    return IsMigrating() ? RemoteSettings::ParseUrl_Single().GetString() : ParseSettings::URL_SINGLE();
}

std::string CommManager::GetParseID()
{
    return IsMigrating() ? RemoteSettings::ParseId_Single().GetString() : ParseSettings::ID_SINGLE();
}

std::string CommManager::GetParseRestAPIKey()
{
    return IsMigrating() ? RemoteSettings::ParseRestAPIKey_Single().GetString()
                         : ParseSettings::REST_API_KEY_SINGLE();
}

std::string CommManager::GetParseClassUrl(ParseClass parseClass)
{
    // The base URL must end in a slash, because "classes/" is appended directly. The result ends
    // in one too, as in base + "classes/UserData/", and query text such as "?keys=" follows it.
    return GetParseUrl() + "classes/" + ClassName(parseClass) + "/";
}

void CommManager::AddHeader(engine::HttpRequest& request)
{
    request.SetHeader("X-Parse-Application-Id", GetParseID());
    request.SetHeader("X-Parse-REST-API-Key", GetParseRestAPIKey());
    request.SetHeader("Content-Type", "application/json");
}

// Returns at once, before there is an answer. The caller keeps the exchange, waits on it with
// IEWait and only then reads the result. The time-out is read anew for each request, so a changed
// setting applies from the next one.
std::shared_ptr<CommManager::Exchange> CommManager::Send(HttpMethod method, std::string url, std::string body,
                                                         bool withBackendHeaders)
{
    engine::HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.body = std::move(body);
    request.timeoutSeconds = RequestTimeoutSeconds();
    if (withBackendHeaders)
        AddHeader(request);
    auto exchange = std::make_shared<Exchange>();
    // The callback holds the exchange, not the task: a task that was stopped
    // leaves nothing dangling.
    engine::Http::Send(std::move(request), [exchange](const engine::HttpResult& result) {
        // The result goes in before the flag, since a waiter takes `done` to mean that the result
        // can be read.
        exchange->result = result;
        exchange->done = true;
    });
    return exchange;
}

// Taking the pointer by value gives the waiting task its own share, so the exchange outlives a
// caller that drops its copy.
engine::Task CommManager::IEWait(std::shared_ptr<Exchange> exchange)
{
    // A named awaitable: GCC 12 mishandles a temporary one that is ready at once.
    engine::WaitUntil answered {[exchange] { return exchange->done; }};
    co_await answered;
}

std::string CommManager::GetRemoteRawData(std::string_view input, bool isFirstItemOnly)
{
    const auto context = LogContext::Of<CommManager>();
    if (input.empty()) {
        Debug::LogError("[GetRemoteRawData] input is null or empty", context);
        return {};
    }
    // An exact text match, just to give this refusal its own log line. The same answer with other
    // spacing would go on to the parser and end as empty text too, for lack of a "results" array.
    if (input == R"({"error":"unauthorized"})") {
        Debug::LogError("[GetRemoteRawData] unauthorized", context);
        return {};
    }
    try {
        const auto root = JsonNesting::Parse(input);
        if (!root.is_object())
            throw std::runtime_error("the answer is not a JSON object");
        const auto results = root.find("results");
        if (results == root.end() || !results->is_array())
            throw std::runtime_error("the answer has no \"results\" array");
        // A query that matched nothing is a valid answer, hence a warning and not an error. The
        // caller gets empty text either way and can't tell the two apart from the return value.
        if (results->empty()) {
            Debug::LogWarning("[GetRemoteRawData] results is empty", context);
            return {};
        }
        if (!isFirstItemOnly)
            return results->dump();
        const std::string first = results->front().dump();
        Debug::Log("[GetRemoteRawData] result=" + Excerpt(first), context);
        return first;
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("[GetRemoteRawData] ex=") + ex.what(), context);
        return {};
    }
}

bool CommManager::IsAlreadyOnRemote()
{
    // Judges by the locally stored id alone; no request is made.
    return !UserData::ParseUUID().GetString().empty();
}

void CommManager::LogTransportError(const std::string& prefix, const Exchange& exchange) const
{
    if (!exchange.result.error.empty())
        Debug::Log(prefix + " no answer: " + exchange.result.error, this);
}

// ---- remote settings ----

std::string CommManager::GetAppRemoteSettingsUrl() const
{
    return GetParseClassUrl(ParseClass::RemoteSettings) + "?keys=Key,Value";
}

engine::Task CommManager::IEGetAppRemoteSettings(bool isForced)
{
    // With a gap of 600 s and a last fetch at 1000, a call at 1500 returns early (500 < 600) and
    // one at 1600 fetches. The stored time moves only on success, so a failed fetch doesn't hold
    // back the next attempt.
    const int64_t sinceLastFetch = int64_t {Legacy::LegacyUtils::GetUnixTime()}
        - LocalData::LastFetchAppRemoteSettingsTime().GetInt();
    if (!isForced && sinceLastFetch < RemoteSettings::FetchingSettingsGap().GetInt())
        co_return;

    // Cleared before the request so that it reads false while waiting and after any failure.
    // IEGetMigrationSettings takes its verdict from it.
    LocalData::IsAppRemoteSettingsFetched().SetValue(false);
    Debug::LogTrace("[IEGetAppRemoteSettings] Start", this);

    auto exchange = Send(HttpMethod::Get, GetAppRemoteSettingsUrl(), {}, true);
    co_await IEWait(exchange);

    bool isSuccess = false;
    if (!exchange->result.HasResponse()) {
        Debug::LogError("[IEGetAppRemoteSettings] response is null", this);
        LogTransportError("[IEGetAppRemoteSettings]", *exchange);
    } else {
        const std::string rows = GetRemoteRawData(exchange->result.response->body, false);
        if (!rows.empty()) {
            std::vector<AppRemoteSettingsData> list;
            try {
                for (const auto& row : JsonNesting::Parse(rows)) {
                    // `at` throws when a row lacks the member, which ends the loop and rejects the
                    // whole answer, unlike a null member, which skips just its row.
                    const auto key = FieldJson::TextOf(row.at("Key"));
                    const auto value = FieldJson::TextOf(row.at("Value"));
                    // A null member matches or stores nothing.
                    if (key && value)
                        list.push_back({*key, *value});
                }
            } catch (const std::exception& ex) {
                Debug::LogError(std::string("[IEGetAppRemoteSettings] ex") + ex.what(), this);
                // Drops the rows read before the bad one, so a broken answer is never stored in
                // part.
                list.clear();
            }
            if (list.empty()) {
                Debug::LogError("[IEGetAppRemoteSettings] remoteSettingsDataList.IsListNullOrEmpty()", this);
            } else {
                SaveAppRemoteSettings(list, RemoteSettings::DefaultFieldArr());
                SaveAppRemoteSettings(list, RemoteSettings::FieldArr_Single());
                isSuccess = true;
                // Set after both groups are stored, so whoever sees the flag true finds the new
                // values in place.
                LocalData::IsAppRemoteSettingsFetched().SetValue(true);
                LocalData::LastFetchAppRemoteSettingsTime().SetValue(Legacy::LegacyUtils::GetUnixTime());
            }
        }
    }
    if (isSuccess)
        Debug::LogSuccess("[IEGetAppRemoteSettings]", this);
    else
        Debug::LogWarning("[IEGetAppRemoteSettings] Something is wrong while getting data from remote Settings", this);
}

void CommManager::SaveAppRemoteSettings(const std::vector<AppRemoteSettingsData>& list, FieldList fields)
{
    if (list.empty())
        return;
    try {
        // Keys must match exactly, and rows no field asks for are ignored. When a key appears
        // twice, the later row wins. An exception ends the pass, leaving fields already set with
        // their new values.
        for (DataField* field : fields)
            for (const auto& row : list)
                if (row.Key == field->Key())
                    field->SetValue(row.Value);
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("[SaveAppRemoteSettings] ex=") + ex.what(), LogContext::Of<CommManager>());
    }
}

engine::Task CommManager::IEGetMigrationSettings()
{
    Debug::Log("[IETryGettingMigrationParse] Try looking for a new migration Parse config", this);
    if (!IsMigrating()) {
        Debug::Log("[IETryGettingMigrationParse] Still using local Parse config", this);
        co_return;
    }
    // Forced, because an early return inside the fetch gap would leave the flag from an earlier
    // fetch standing, and that says nothing about the server being tried now.
    co_await IEGetAppRemoteSettings(true);
    if (LocalData::IsAppRemoteSettingsFetched().GetBool()) {
        Debug::Log("[IETryGettingMigrationParse] New migrated Parse config is working properly", this);
    } else {
        Debug::LogError("[IETryGettingMigrationParse] This migrated Parse config is not working properly, "
                        "falling back to use local Parse config",
                        this);
        DeleteMigrationSettings();
    }
}

void CommManager::DeleteMigrationSettings()
{
    for (DataField* field : RemoteSettings::FieldArr_Single())
        Legacy::ExtendedPrefs::DeleteKey(field->Key());
}

// ---- connectivity ----

void CommManager::Awake()
{
    // Gives the first Update a starting point; otherwise its delta would be counted from zero.
    _lastFrameTime = engine::Time::RealtimeSinceStartup();
    _focusConnection = engine::ApplicationEvents::Focus().Connect(this, &CommManager::OnApplicationFocus);
    // The window's launch gain may come before this manager exists; the
    // next gain is then already a return to the game.
    if (engine::ApplicationEvents::HasFocus())
        _countOnApplicationFocus = 1;
    StartCoroutine(IECheckNetLoop());
}

engine::Task CommManager::IECheckNetLoop()
{
    while (true) {
        // Started without waiting for it, so a slow answer doesn't stretch the interval between
        // checks.
        StartCoroutine(IECheckNet());
        // A gap of zero or less would check on every frame.
        const int gap = RemoteSettings::CheckingNetGap().GetInt();
        // The gap is read again on each turn, so a newly fetched value takes effect from the next
        // wait.
        co_await engine::WaitForRealSeconds {static_cast<double>(gap > 0 ? gap : DEFAULT_CHECKING_NET_GAP)};
    }
}

engine::Task CommManager::IECheckNet()
{
    // HEAD is enough: the check needs only an answer and its "date" header. The backend headers
    // are left off, so the keys aren't sent to this address.
    auto exchange = Send(HttpMethod::Head, RemoteSettings::CheckingNetUrl().GetString(), {}, false);
    co_await IEWait(exchange);
    // Any answer counts as connected; its status code isn't looked at.
    if (exchange->result.HasResponse()) {
        _isConnected = true;
        // Raised on every successful check, not just on a change, so listeners must cope with
        // repeats. The flag is set first so that a listener asking IsConnected gets the new state.
        AppActions::ConnectNet().Raise();
        // The first test guards against calling an empty std::function, which would throw.
        if (HomeScreenQuery() && HomeScreenQuery()())
            SyncClockFromDate(*exchange->result.response);
    } else {
        _isConnected = false;
        AppActions::DisconnectNet().Raise();
        LogTransportError("[IECheckNet]", *exchange);
    }
    if (!_isConnected)
        Debug::LogError("[IECheckNet]", this);
}

void CommManager::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
        return;
    if (_countOnApplicationFocus == 0) {
        _countOnApplicationFocus = 1;
        return;
    }
    // Not forced, so switching back and forth quickly is still limited by the fetch gap. The
    // connectivity check beside it runs on every return.
    StartCoroutine(IEGetAppRemoteSettings(false));
    StartCoroutine(IECheckNet());
}

// ---- server clock ----

void CommManager::Update()
{
    const double now = engine::Time::RealtimeSinceStartup();
    // Whole milliseconds since the previous frame: 0.0166 s becomes 17.
    _deltaTime = static_cast<int64_t>(std::nearbyint((now - _lastFrameTime) * 1000.0));
    _lastFrameTime = now;
    // Zero means "not set yet". Advancing such a clock would make it look set, and the getters
    // would return a few milliseconds after 1970 instead of falling back.
    for (int64_t* clock : {&_utcTime, &_localTime, &_serverTime})
        if (*clock != 0)
            *clock += _deltaTime;
}

void CommManager::SyncClockFromDate(const engine::HttpResponse& response)
{
    std::string error = "no \"date\" header";
    const auto date = response.Header("date");
    // The preset error text covers a missing header; Parse gets the same string to report a date
    // it can't read.
    const auto instant = date ? HttpDate::Parse(*date, &error) : std::nullopt;
    if (!instant) {
        Debug::LogError("[IECheckNet] ex=" + error + " response.DataAsText=" + Excerpt(response.body), this);
        // Clocks set by an earlier check are left alone and keep running from frame to frame.
        return;
    }
    const int64_t utcSeconds = instant->time_since_epoch().count();
    _utcTime = utcSeconds * 1000;
    // The local clock is UTC shifted by the offset in force at that instant: 1,700,000,000 s with
    // an offset of 7200 s is stored as 1,700,007,200,000 ms. Use it for wall-clock dates, not to
    // compare with UTC values.
    _localTime = (utcSeconds + HttpDate::LocalOffsetSeconds(*instant)) * 1000;
}

int64_t CommManager::GetUTCTimeMs() const
{
    if (_utcTime != 0)
        return _utcTime;
    // Until the first sync the device's clock answers, cut down to whole seconds: 1,234,567 ms
    // gives 1,234,000.
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()).time_since_epoch().count() * 1000;
}

int64_t CommManager::GetLocalTimeMs() const
{
    if (_localTime != 0)
        return _localTime;
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // Applies the same shift as SyncClockFromDate, so the value means the same before and after a
    // sync.
    return (now.time_since_epoch().count() + HttpDate::LocalOffsetSeconds(now)) * 1000;
}

} // namespace App

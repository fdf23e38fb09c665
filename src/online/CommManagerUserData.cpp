// The user record on the backend: lookups, create, update and the sync that
// pulls the lock flag and forced data.
#include "online/CommManager.h"

#include "base/JsonNesting.h"
#include "engine/tasks/Awaitables.h"
#include "online/FieldJson.h"
#include "online/UrlEncoding.h"
#include "persistence/UserData.h"

namespace App {

using engine::HttpMethod;
using Legacy::DataField;

namespace {

// Outgoing JSON: a local text with broken UTF-8 is sent with replacement
// characters rather than failing the whole request.
std::string Dump(const nlohmann::ordered_json& value)
{
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Either value alone counts as a login, so a player known only by e-mail passes too. The test
// reads local fields and asks no server.
bool IsLoggedIn()
{
    return !UserData::UUID().GetString().empty() || !UserData::Email().GetString().empty();
}

std::string Trim(const std::string& text)
{
    // A blank or empty text has no character to keep and returns early. Past that check the second
    // search must succeed, since it finds at the latest the character at begin. For two spaces,
    // "ab" and a newline, begin is 2, end is 3, and the kept length is 3 - 2 + 1 = 2.
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// The where-query of a lookup: {"key":"value"} with the value escaped as a
// JSON string and the whole parameter URL-encoded, so no searched text can
// change the query.
std::string WhereUrl(const DataField& keyField, const std::string& value)
{
    nlohmann::ordered_json where;
    where[keyField.Key()] = value;
    // The order matters: the JSON escaping first settles what is data and what is syntax, then the
    // finished text is encoded as one parameter value.
    return CommManager::GetParseClassUrl(CommManager::ParseClass::UserData) + "?where=" + UrlEncode(Dump(where));
}

std::string Status(const engine::HttpResponse& response)
{
    return std::to_string(response.status);
}

} // namespace

std::string CommManager::GetUserDataUrlByUserUUID(const std::string& uuid)
{
    // An empty uuid gives an empty URL instead of a query that would match records whose value is
    // blank. IEGetUserDataByUserUUID tests the uuid itself before sending, so the empty URL ends
    // up only in its error log.
    return uuid.empty() ? std::string() : WhereUrl(UserData::UUID(), uuid);
}

std::string CommManager::GetUserDataUrlByParseUUID()
{
    return WhereUrl(UserData::ParseUUID(), UserData::ParseUUID().GetString());
}

std::string CommManager::GetUserDataUrlByDeviceUUID()
{
    return WhereUrl(UserData::DeviceUUID(), UserData::DeviceUUID().GetString());
}

std::string CommManager::GetUserDataUrlByLowerUsername(const std::string& lowerUsername)
{
    return WhereUrl(UserData::LowerUsername(), lowerUsername);
}

// Builds the body for both the create and the full update. The get-only fields go out only with a
// create; afterwards IESyncUserData reads them from the backend, and leaving them out of an update
// keeps stale local values from overwriting them there.
nlohmann::ordered_json CommManager::GetLocalUserData(bool isPost)
{
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    // A key that occurs in more than one group is written once: the later group replaces the value
    // and the key keeps its first position.
    auto add = [&record](FieldList fields) {
        for (const DataField* field : fields)
            record[field->Key()] = FieldJson::ToJson(*field);
    };
    add(UserData::FieldArr());
    add(UserData::PushOnlyFieldArr());
    add(UserData::FieldArr_Single());
    if (isPost)
        add(UserData::GetOnlyFieldArr());
    return record;
}

// Walks the given field list, not the JSON, so a key outside the list is ignored and a field whose
// key is absent keeps its local value. The result points at the fields that really took a value,
// which lets the sync read them back afterwards.
std::vector<DataField*> CommManager::SaveLocalUserData(const nlohmann::json& dict, FieldList fields)
{
    std::vector<DataField*> applied;
    if (!dict.is_object() || dict.empty())
        return applied;
    // The try surrounds the whole loop: an exception ends it and later fields are not looked at,
    // but the fields taken before it have changed and are still returned.
    try {
        for (DataField* field : fields) {
            const auto member = dict.find(field->Key());
            if (member == dict.end())
                continue;
            // Assign refuses a JSON null, and whatever SetValue turns down. Such a field is only
            // logged, with at most 200 bytes of the value, and the loop goes on.
            if (FieldJson::Assign(*field, *member))
                applied.push_back(field);
            else
                Debug::LogWarning("[SaveLocalUserData] " + field->Key() + " was not taken: "
                                      + member->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 200),
                                  LogContext::Of<CommManager>());
        }
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("[SaveLocalUserData] ex=") + ex.what(), LogContext::Of<CommManager>());
    }
    return applied;
}

// Shared body of the lookups. The texts and the callback are taken by value because the coroutine
// is suspended while the request runs, and a reference to a caller's temporary would dangle by
// then. All three outcomes reach the callback at the end, so a caller can tell a failed request
// (IsSuccess false) from one that matched nothing (IsSuccess true, RawData empty). IESyncUserData
// depends on that difference.
engine::Task CommManager::IEGetUserDataByQuery(std::string prefix, std::string url, ResponseCallback callback,
                                               bool warnWhenEmpty)
{
    auto exchange = Send(HttpMethod::Get, std::move(url), {}, true);
    co_await IEWait(exchange);
    CustomHTTPResponseItem item;
    if (!exchange->result.HasResponse()) {
        Debug::LogError(prefix + " response==null", this);
        LogTransportError(prefix, *exchange);
    } else if (exchange->result.response->IsSuccess()) {
        item.RawData = GetRemoteRawData(exchange->result.response->body, true);
        item.IsSuccess = true;
        if (!warnWhenEmpty)
            Debug::LogSuccess(prefix, this);
        else if (item.RawData.empty())
            Debug::LogWarning(prefix + " rawData is null or empty", this);
    } else {
        Debug::LogError(prefix + " response.StatusCode=" + Status(*exchange->result.response), this);
    }
    if (callback)
        callback(item);
}

engine::Task CommManager::IEGetUserDataByUserUUID(ResponseCallback callback, std::string uuidParam)
{
    Debug::LogTrace("[IEGetUserDataByUserUUID] uuidParam=" + uuidParam, this);
    // An empty parameter means the local player's UUID.
    const std::string uuid = uuidParam.empty() ? UserData::UUID().GetString() : uuidParam;
    const std::string url = GetUserDataUrlByUserUUID(uuid);
    // With no UUID on either side nothing is sent, yet the callback still gets a default item,
    // which reads as a failed lookup.
    if (uuid.empty()) {
        Debug::LogError("[IEGetUserDataByUserUUID] uuid=" + uuid + " url=" + url, this);
        if (callback)
            callback(CustomHTTPResponseItem {});
        co_return;
    }
    co_await IEGetUserDataByQuery("[IEGetUserDataByUserUUID]", url, std::move(callback), false);
}

engine::Task CommManager::IEGetUserDataByParseUUId(ResponseCallback callback)
{
    co_await IEGetUserDataByQuery("[IEGetUserDataByParseUUId]", GetUserDataUrlByParseUUID(), std::move(callback),
                                  false);
}

engine::Task CommManager::IEGetUserDataByLowerUsername(std::string lowerUsername, ResponseCallback callback)
{
    Debug::LogTrace("[IEGetUserDataByLowerUsername] lowerUsername=" + lowerUsername, this);
    co_await IEGetUserDataByQuery("[IEGetUserDataByLowerUsername]", GetUserDataUrlByLowerUsername(lowerUsername),
                                  std::move(callback), true);
}

engine::Task CommManager::IEGetUserDataByDeviceUUID(ResponseCallback callback)
{
    co_await IEGetUserDataByQuery("[IEGetUserDataByDeviceUUID]", GetUserDataUrlByDeviceUUID(), std::move(callback),
                                  false);
}

// Takes over the id of a record found by device UUID, so that the sync goes on with that record.
// False means there is nothing usable, and the sync then creates a record.
bool CommManager::AdoptRecordId(const std::string& rawRecord)
{
    if (rawRecord.empty())
        return false;
    try {
        const auto record = JsonNesting::Parse(rawRecord);
        if (!record.is_object() || !record.contains("objectId"))
            return false;
        // TextOf turns a number such as 42 into "42", gives nothing for null and throws for an
        // object or array, which the catch below turns into false. Trim serves only the blank
        // test: the id is stored as received, and IEPutUserData trims it when it builds the URL.
        const auto objectId = FieldJson::TextOf(record.at("objectId"));
        if (!objectId || Trim(*objectId).empty())
            return false;
        if (IsLoggedIn() && record.contains("createdAt"))
            if (const auto createdAt = FieldJson::TextOf(record.at("createdAt")))
                UserData::CreatedAt().SetValue(*createdAt);
        // The answer is whether the field took the id, so a refused id counts as no record found.
        return UserData::ParseUUID().SetValue(*objectId);
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("[IESyncUserData] device record ex=") + ex.what(), this);
        return false;
    }
}

// Creates the backend record from the full local data and keeps the id the server gives it.
// Failures are only logged, and the caller gets no result.
engine::Task CommManager::IEPostUserData()
{
    Debug::LogTrace("[IEPostUserData] Start", this);
    auto exchange = Send(HttpMethod::Post, GetParseClassUrl(ParseClass::UserData), Dump(GetLocalUserData(true)), true);
    co_await IEWait(exchange);
    if (!exchange->result.HasResponse()) {
        Debug::LogError("[IEPostUserData] response==null", this);
        LogTransportError("[IEPostUserData]", *exchange);
    } else if (exchange->result.response->IsSuccess()) {
        try {
            const auto body = JsonNesting::Parse(exchange->result.response->body);
            if (body.is_object() && body.contains("objectId")) {
                // Read before anything is stored: an id that is an object or array throws here and
                // leaves both local fields as they were.
                const auto objectId = FieldJson::TextOf(body.at("objectId"));
                // A missing "createdAt" must not cost the object id: without
                // it the next sync would create a second record.
                if (IsLoggedIn() && body.contains("createdAt"))
                    if (const auto createdAt = FieldJson::TextOf(body.at("createdAt")))
                        UserData::CreatedAt().SetValue(*createdAt);
                if (objectId)
                    UserData::ParseUUID().SetValue(*objectId);
            }
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("[IEPostUserData] ex=") + ex.what(), this);
        }
    } else {
        Debug::LogError("[IEPostUserData] response.StatusCode=" + Status(*exchange->result.response), this);
    }
    Debug::LogTrace("[IEPostUserData] End", this);
}

// Without a dictionary the whole local record is sent, less the get-only fields. With one, only
// its members go out, which is how the sync sends its echo of forced data.
engine::Task CommManager::IEPutUserData(std::optional<nlohmann::ordered_json> paramDict)
{
    Debug::LogTrace("[IEPutUserData] Start", this);
    if (paramDict)
        for (const auto& [key, value] : paramDict->items())
            Debug::Log("[IEPutUserData] item.Key=" + key + " item.Value"
                           + (value.is_string() ? value.get<std::string>() : Dump(value)),
                       this);
    // The object id came from the server: encoded, it stays one path segment.
    const std::string url
        = GetParseClassUrl(ParseClass::UserData) + UrlEncode(Trim(UserData::ParseUUID().GetString()));
    // The body is complete before the coroutine first waits, so a field changed while the request
    // is under way is not part of it.
    auto exchange = Send(HttpMethod::Put, url, Dump(paramDict ? *paramDict : GetLocalUserData(false)), true);
    co_await IEWait(exchange);
    if (!exchange->result.HasResponse()) {
        Debug::LogError("[IEPutUserData] response == null", this);
        LogTransportError("[IEPutUserData]", *exchange);
    } else if (exchange->result.response->IsSuccess()) {
        try {
            const auto body = JsonNesting::Parse(exchange->result.response->body);
            if (IsLoggedIn()) {
                // at() throws when the member is missing, so for a logged-in player such an answer
                // ends in the catch and is logged as an error instead of a success. Without a
                // login the member is not looked at.
                const auto updatedAt = FieldJson::TextOf(body.at("updatedAt"));
                if (updatedAt)
                    UserData::UpdatedAt().SetValue(*updatedAt);
            }
            Debug::LogSuccess("[IEPutUserData]", this);
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("[IEPutUserData] ex=") + ex.what(), this);
        }
    } else {
        Debug::LogError("[IEPutUserData] response.StatusCode=" + Status(*exchange->result.response), this);
    }
    Debug::LogTrace("[IEPutUserData] End", this);
}

// Finds the record in one of three ways: by device UUID when no remote record is known yet, by
// user UUID when logged in, otherwise by object id. A lookup that yields a record leads to the
// same pull, first the get-only fields and then the forced data. A record created here ends the
// sync at once, since it was just made from the local values.
engine::Task CommManager::IESyncUserData()
{
    Debug::LogTrace("[IESyncUserData] Start", this);
    // The callback is copied on its way through the lookups, so it shares the item by pointer and
    // writes to the one read here. The item starts out failed and empty, and the create branch
    // below relies on that when there is no device UUID to search for.
    auto item = std::make_shared<CustomHTTPResponseItem>();
    auto keep = [item](CustomHTTPResponseItem answer) { *item = std::move(answer); };
    if (!IsAlreadyOnRemote()) {
        // A create whose answer was lost (the game quit, the link dropped)
        // left a record with no id here: find it before making a second one.
        if (!UserData::DeviceUUID().GetString().empty()) {
            co_await IEGetUserDataByDeviceUUID(keep);
            // A failed request says nothing about whether a record exists. Creating one now could
            // duplicate it, so the sync stops.
            if (!item->IsSuccess) {
                Debug::LogWarning("[IESyncUserData] the device lookup failed; the record is created on a later sync",
                                  this);
                Debug::LogTrace("[IESyncUserData] End", this);
                co_return;
            }
            // A record whose id cannot be used is treated like no match: clearing the text sends
            // control into the create branch.
            if (!AdoptRecordId(item->RawData))
                item->RawData.clear();
        }
        // Empty here means no device UUID, no matching record, or a match that could not be
        // adopted.
        if (item->RawData.empty()) {
            co_await IEPostUserData();
            Debug::LogTrace("[IESyncUserData] End", this);
            co_return;
        }
        Debug::Log("[IESyncUserData] found this device's record " + UserData::ParseUUID().GetString(), this);
    } else if (IsLoggedIn()) {
        co_await IEGetUserDataByUserUUID(keep, UserData::UUID().GetString());
    } else {
        co_await IEGetUserDataByParseUUId(keep);
    }

    // A missing backend object is not created again here.
    if (!item->IsSuccess || item->RawData.empty()) {
        Debug::LogTrace("[IESyncUserData] End", this);
        co_return;
    }

    // Starts as an empty object, so the one empty() test below covers a parse failure, a wrong
    // type and a record without members.
    nlohmann::json remoteDict = nlohmann::json::object();
    try {
        remoteDict = JsonNesting::Parse(item->RawData);
        if (!remoteDict.is_object())
            throw std::runtime_error("the backend object is not a JSON object");
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("[IESyncUserData] remoteDict ex=") + ex.what(), this);
        // The reset is needed because the type check runs after the assignment: for an answer like
        // [1] the variable already holds a non-empty array, which would pass the empty() test.
        remoteDict = nlohmann::json::object();
    }
    if (remoteDict.empty()) {
        Debug::LogWarning("[IESyncUserData] remoteDict is null or empty", this);
        Debug::LogTrace("[IESyncUserData] End", this);
        co_return;
    }

    // Only the get-only fields are taken from the record itself. The backend reaches the other
    // fields through the forced data below.
    SaveLocalUserData(remoteDict, UserData::GetOnlyFieldArr());

    const auto forcedMember = remoteDict.find(UserData::ForcedData().Key());
    if (forcedMember == remoteDict.end()) {
        Debug::LogWarning("[IESyncUserData] remoteDict doesn't contain any forced field", this);
    } else {
        nlohmann::ordered_json forced = nlohmann::ordered_json::object();
        try {
            // The member holds JSON inside a text, such as "{\"a\":1}", and needs a second parse.
            // A blank text, a JSON null and the text "null" all mean nothing is forced, while a
            // number or a nested object is reported as an error.
            if (forcedMember->is_string()) {
                const auto& text = forcedMember->get_ref<const std::string&>();
                if (!Trim(text).empty()) {
                    forced = JsonNesting::ParseOrdered(text);
                    if (!forced.is_object() && !forced.is_null())
                        throw std::runtime_error("forced_data does not hold a JSON object");
                    if (forced.is_null())
                        forced = nlohmann::ordered_json::object();
                }
            } else if (!forcedMember->is_null()) {
                throw std::runtime_error(std::string("forced_data is a ") + forcedMember->type_name()
                                         + ", not a text");
            }
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("[IESyncUserData] forcedFieldDict ex=") + ex.what(), this);
            // Needed for the same reason as with remoteDict: a text like "[1]" has already put a
            // non-empty array into forced when the check throws.
            forced = nlohmann::ordered_json::object();
        }
        if (forced.empty()) {
            Debug::LogWarning("[IESyncUserData] forcedFieldDict is null or empty", this);
        } else {
            // SaveLocalUserData takes the plain JSON type, which sorts its keys. The ordered
            // original is kept for the echo, which follows its key order.
            const nlohmann::json plain = forced;
            // Forced values may reach the fields of these two lists only; a key found in neither
            // is dropped without a log line.
            std::vector<DataField*> applied = SaveLocalUserData(plain, UserData::FieldArr());
            const std::vector<DataField*> appliedSingle = SaveLocalUserData(plain, UserData::FieldArr_Single());
            applied.insert(applied.end(), appliedSingle.begin(), appliedSingle.end());
            Debug::LogSuccess("[IESyncUserData]", this);
            // The echo holds what was really applied, as it now stands here,
            // and clears the marker even when nothing could be applied.
            nlohmann::ordered_json echo = nlohmann::ordered_json::object();
            // With {"a":1,"b":2} forced and b refused, the echo holds a and the cleared marker,
            // but not b. The value comes from the field and not from the forced text, because the
            // two may differ after conversion. The marker field is skipped so that its own content
            // is not sent back.
            for (const auto& [key, value] : forced.items())
                for (const DataField* field : applied)
                    if (field->Key() == key && field != &UserData::ForcedData())
                        echo[key] = FieldJson::ToJson(*field);
            // Once the update has arrived, the next sync finds a blank text and forces nothing. If
            // the update fails, the marker stays on the backend and the same values are applied
            // again.
            echo[UserData::ForcedData().Key()] = "";
            // Started, not awaited: the sync ends without waiting for the update or learning its
            // outcome.
            StartCoroutine(IEPutUserData(std::move(echo)));
        }
    }
    Debug::LogSuccess("[IESyncUserData]", this);
    Debug::LogTrace("[IESyncUserData] End", this);
}

} // namespace App

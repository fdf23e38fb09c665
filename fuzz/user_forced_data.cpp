// Fuzzes the forced data of a user record (a JSON text inside the record's
// "forced_data" member): the input is that text, wrapped into a valid
// lookup answer, so the fuzzer works on the inner document directly.
#include "persistence/UserData.h"
#include "support/FuzzBackend.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& backend = fuzz_support::FuzzBackend::Get();
    const std::string forced(reinterpret_cast<const char*>(data), size);
    nlohmann::json record = {{"objectId", "Obj123"}};
    record[App::UserData::ForcedData().Key()] = forced;
    const std::string body
        = nlohmann::json {{"results", nlohmann::json::array({record})}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
    backend.Run(200, body, [](App::CommManager& comm) {
        App::UserData::ParseUUID().SetValue("Obj123");
        return comm.IESyncUserData();
    });
    (void)App::CommManager::GetLocalUserData(false);
    return 0;
}

// Fuzzes the answer to a user-record lookup during a sync: whatever the
// server sends, the sync ends and takes over only what the fields accept;
// forced data inside it is applied and cleared on the server.
#include "persistence/UserData.h"
#include "support/FuzzBackend.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& backend = fuzz_support::FuzzBackend::Get();
    std::string body(reinterpret_cast<const char*>(data), size);
    backend.Run(200, body, [](App::CommManager& comm) {
        // Already on the backend, so the sync looks the record up.
        App::UserData::ParseUUID().SetValue("Obj123");
        return comm.IESyncUserData();
    });
    (void)App::CommManager::GetLocalUserData(false);
    return 0;
}

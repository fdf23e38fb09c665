// Fuzzes the remote-settings answer: whatever the server sends, the fetch
// ends, stores only values its fields accept, and later requests still work
// (the settings it stored steer the time-outs and the URLs).
#include "persistence/RemoteSettings.h"
#include "support/FuzzBackend.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& backend = fuzz_support::FuzzBackend::Get();
    std::string body(reinterpret_cast<const char*>(data), size);
    backend.Run(200, body, [](App::CommManager& comm) { return comm.IEGetAppRemoteSettings(true); });
    // What the stored settings feed into.
    (void)App::CommManager::GetParseClassUrl(App::CommManager::ParseClass::UserData);
    (void)App::CommManager::GetUserDataUrlByLowerUsername("someone");
    (void)App::RemoteSettings::HTTPRequestTimeout().GetInt();
    (void)App::RemoteSettings::CheckingNetGap().GetInt();
    return 0;
}

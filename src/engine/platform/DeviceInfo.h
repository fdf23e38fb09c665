// Facts about the device the game runs on, as the user record reports them:
// model, operating system, the user-visible name, memory, processors. Read from
// the system once (DeviceInfo::Current) or on demand (Read); the text parsers
// are public so their tests need no particular machine.
#pragma once

#include <string>
#include <string_view>

namespace engine::platform {

struct DeviceFacts {
    std::string model;           // "QEMU Standard PC (i440FX + PIIX, 1996)", else the machine type "x86_64"
    std::string operatingSystem; // "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64"
    std::string name;            // the host name
    int memoryMegabytes = 0;
    int processorCount = 0;
    std::string processorType;   // "AMD EPYC", else the machine type
};

class DeviceInfo {
public:
    DeviceInfo() = delete;

    // Read on first use and kept: the facts do not change while the game runs.
    [[nodiscard]] static const DeviceFacts& Current();
    [[nodiscard]] static DeviceFacts Read();

    // PRETTY_NAME of an os-release text (else NAME and VERSION); empty when neither is there.
    [[nodiscard]] static std::string OsReleaseName(std::string_view osRelease);
    // The first "model name" (else "Processor" or "Hardware") of a /proc/cpuinfo text.
    [[nodiscard]] static std::string CpuModelName(std::string_view cpuInfo);

    // The versions of the platform libraries: "SDL 2.26.5, libcurl 7.88.1".
    [[nodiscard]] static std::string LibraryVersions();
};

} // namespace engine::platform

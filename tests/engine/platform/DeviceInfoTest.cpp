// Device facts: the parsers on fixed texts, and that this machine's facts are filled.
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/EngineVersion.h"

#include <gtest/gtest.h>

namespace {

using engine::platform::DeviceInfo;

TEST(DeviceInfo, OsReleaseName)
{
    // PRETTY_NAME wins although NAME stands on the line before it, and the surrounding quotes are
    // dropped.
    EXPECT_EQ(DeviceInfo::OsReleaseName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    // Without PRETTY_NAME the result is NAME and VERSION joined by a space, whether or not a value
    // is quoted.
    EXPECT_EQ(DeviceInfo::OsReleaseName("NAME=Fedora\nVERSION=\"39 (Workstation)\"\n"), "Fedora 39 (Workstation)");
    // Once C++ has read the literal, the value is in single quotes with a backslash before each
    // inner double quote. Both the outer quotes and the backslashes must go.
    EXPECT_EQ(DeviceInfo::OsReleaseName("PRETTY_NAME='Say \\\"hi\\\"'\n"), "Say \"hi\"");
    EXPECT_EQ(DeviceInfo::OsReleaseName("garbage without equals\n"), "");
    EXPECT_EQ(DeviceInfo::OsReleaseName(""), "");
}

TEST(DeviceInfo, CpuModelName)
{
    // Each processor repeats its block, yet the name comes back once; the vendor_id line plays no
    // part.
    EXPECT_EQ(DeviceInfo::CpuModelName("processor\t: 0\nvendor_id\t: AuthenticAMD\nmodel name\t: AMD EPYC 7B13\n"
                                       "processor\t: 1\nmodel name\t: AMD EPYC 7B13\n"),
              "AMD EPYC 7B13");
    // With no "model name", the capitalised "Processor" line serves, ahead of "Hardware".
    EXPECT_EQ(DeviceInfo::CpuModelName("Processor\t: AArch64 Processor rev 4 (aarch64)\nHardware\t: Qualcomm\n"),
              "AArch64 Processor rev 4 (aarch64)");
    // Lower-case "processor" holds an index, not a name, so "0" must not be returned and
    // "Hardware" is used instead.
    EXPECT_EQ(DeviceInfo::CpuModelName("processor : 0\nHardware : BCM2835\n"), "BCM2835");
    EXPECT_EQ(DeviceInfo::CpuModelName(""), "");
}

TEST(DeviceInfo, ThisMachineHasEveryFact)
{
    // The values differ from machine to machine, so these checks ask only that each fact is
    // present and plausible.
    const auto& facts = DeviceInfo::Current();
    EXPECT_FALSE(facts.model.empty());
    EXPECT_NE(facts.operatingSystem.find("Linux"), std::string::npos) << facts.operatingSystem;
    EXPECT_FALSE(facts.name.empty());
    EXPECT_GT(facts.memoryMegabytes, 0);
    EXPECT_GT(facts.processorCount, 0);
    EXPECT_FALSE(facts.processorType.empty());
}

TEST(EngineVersion, NamesOurVersionAndTheLibraries)
{
    const std::string version = engine::EngineVersion();
    std::string prefix = "Vantaro Engine ";
    prefix.append(VANTARO_VERSION).append(" (SDL 2.");
    // Only the major version of SDL is fixed here, so a minor update of the library does not break
    // the test.
    EXPECT_TRUE(version.starts_with(prefix)) << version;
    EXPECT_NE(version.find("SQLite 3."), std::string::npos) << version;
    EXPECT_NE(version.find("libcurl "), std::string::npos) << version;
}

} // namespace

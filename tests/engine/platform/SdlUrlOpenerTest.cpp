// The browser opener through SDL, with a stand-in xdg-open first on PATH that
// writes down what it was given: no browser starts, and what reaches the
// system is the address exactly, passed as one argument and never to a shell.
#include "engine/app/Application.h"
#include "engine/platform/SdlUrlOpener.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Waits until the stand-in has written one whole line (it runs detached).
std::string WaitForLine(const fs::path& file)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        if (!s.empty() && s.back() == '\n')
            return s.substr(0, s.size() - 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "(nothing opened)";
}

TEST(SdlUrlOpener, HandsTheFilteredAddressToTheSystemAsOneArgument)
{
    testing_support::TempFolder folder;
    const fs::path script = folder.Path() / "xdg-open";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" << (folder.Path() / "opened").string() << "\"\n";
    }
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    testing_support::ScopedEnv path("PATH", folder.Path().string());
    engine::Application::SetUrlOpener(&engine::platform::OpenUrlWithSdl);

    // The filter still stands before the system: a file address never gets there.
    EXPECT_FALSE(engine::Application::OpenURL("file:///etc/passwd"));
    const std::string address = "https://example.com/privacy?a=1&b=`id`;$(id)";
    EXPECT_TRUE(engine::Application::OpenURL(address));
    EXPECT_EQ(WaitForLine(folder.Path() / "opened"), address);

    engine::Application::SetUrlOpener(nullptr);
}

} // namespace

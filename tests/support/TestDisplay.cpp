// Private Xvfb: `-displayfd` lets the server pick a free display number and
// tell us which, so parallel test processes never collide.
#include "support/TestDisplay.h"

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

pid_t g_xvfb = 0;

void StopXvfb()
{
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = 0;
    }
}

bool StartXvfb(std::string* why)
{
    int fds[2];
    if (pipe(fds) != 0) {
        *why = "cannot make a pipe for Xvfb";
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        *why = "cannot fork for Xvfb";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        int devnull = open("/dev/null", 0);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1400x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 5000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        *why = "Xvfb did not start (is the xvfb package installed?)";
        return false;
    }
    g_xvfb = pid;
    std::atexit(StopXvfb);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

} // namespace

bool EnsureTestDisplay(std::string* why)
{
    static bool tried = false;
    static bool ok = false;
    static std::string reason;
    if (!tried) {
        tried = true;
        const char* display = std::getenv("DISPLAY");
        ok = (display && *display) || StartXvfb(&reason);
    }
    if (!ok && why)
        *why = reason;
    return ok;
}

std::string ArtifactPath(const std::string& area, const std::string& fileName)
{
    std::filesystem::path dir = std::filesystem::path(VANTARO_TEST_BINARY_DIR) / "artifacts" / area;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return (dir / fileName).string();
}

} // namespace testing_support

// The sanitizer build reads this at exit: the D-Bus client that SDL's video
// start-up wakes keeps one buffer it never frees. Not ours to fix.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

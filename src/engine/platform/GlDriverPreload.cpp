// Early, off-thread load of Mesa's software GL driver.
#include "engine/platform/GlDriverPreload.h"

#include "engine/core/Log.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

namespace engine {
namespace {

// The software driver's file; with Mesa's single driver binary every driver
// name is a link to it, so loading this one serves them all.
constexpr const char* kSoftwareDriver = "swrast_dri.so";

bool SoftwareRenderingCertain()
{
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::string(forced) != "0")
        return true;
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec);
}

std::string FolderOf(void* library)
{
    char origin[4096] = {};
    if (!library || dlinfo(library, RTLD_DI_ORIGIN, origin) != 0)
        return {};
    return origin;
}

void LoadDriver()
{
    // The vendor library goes first: its folder tells where the drivers are.
    // Both stay loaded for the life of the process, as the GL context needs them.
    dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    void* vendor = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_GLOBAL);
    std::istringstream folders(GlDriverFolders(std::getenv("LIBGL_DRIVERS_PATH"), FolderOf(vendor)));
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty())
            continue;
        const std::filesystem::path driver = std::filesystem::path(folder) / kSoftwareDriver;
        std::error_code ec;
        if (!std::filesystem::exists(driver, ec))
            continue;
        // The flags Mesa opens it with, so its own open costs nothing more.
        if (!dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            const char* why = dlerror();
            Log::Write(LogPriority::Info, std::string("[GlDriverPreload] ") + (why ? why : "cannot load the driver"));
        }
        return;
    }
}

struct Preload {
    std::mutex mutex;
    std::thread thread;
    bool started = false;
    ~Preload()
    {
        if (thread.joinable())
            thread.join();
    }
};

Preload& State()
{
    static Preload preload;
    return preload;
}

} // namespace

std::string GlDriverFolders(const char* driversPathVariable, const std::string& vendorLibraryFolder)
{
    if (driversPathVariable && *driversPathVariable)
        return driversPathVariable;
    if (vendorLibraryFolder.empty())
        return {};
    return (std::filesystem::path(vendorLibraryFolder) / "dri").string();
}

void BeginGlDriverPreload()
{
    Preload& p = State();
    std::lock_guard lock(p.mutex);
    if (p.started || !SoftwareRenderingCertain())
        return;
    p.started = true;
    try {
        p.thread = std::thread(LoadDriver);
    } catch (const std::system_error&) {
        // No thread: the driver loads when the window is made, as it would anyway.
    }
}

void FinishGlDriverPreload()
{
    Preload& p = State();
    std::lock_guard lock(p.mutex);
    if (p.thread.joinable())
        p.thread.join();
}

} // namespace engine

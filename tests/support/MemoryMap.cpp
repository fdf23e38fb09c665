/*
 * Reads a process's smaps line by line and adds each resident size to one of the six fields of
 * MemoryMap. Header lines name the mapped file, and each Rss line is booked under the path last
 * read, so the two kinds of line must be taken in file order. The first matching test decides the
 * field, so no size is counted twice.
 */
#include "support/MemoryMap.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace testing_support {
namespace {

bool IsDriverLibrary(std::string_view path)
{
    // Looked for anywhere in the path, so "/dri/" catches a driver module by its folder, whatever
    // the file is called.
    static constexpr std::array<std::string_view, 10> kNames = {
        "/dri/", "libgallium", "libLLVM", "libglapi", "libGLX", "libEGL", "libGLdispatch", "libGL.so", "libdrm", "libvulkan"};
    for (std::string_view name : kNames)
        if (path.find(name) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

MemoryMap ReadMemoryMap(int pid, const std::vector<std::string>& assetFolders)
{
    MemoryMap map;
    const std::string proc = pid > 0 ? "/proc/" + std::to_string(pid) : std::string("/proc/self");
    std::error_code ec;
    const std::string exe = std::filesystem::read_symlink(proc + "/exe", ec).string();
    std::vector<std::string> assets;
    // Links are resolved because smaps lists real paths. The closing slash keeps the folder
    // /a/assets from also matching /a/assets2/x.
    for (const std::string& folder : assetFolders)
        assets.push_back(std::filesystem::weakly_canonical(folder, ec).string() + "/");
    auto isAsset = [&](const std::string& path) {
        for (const std::string& folder : assets)
            if (path.rfind(folder, 0) == 0)
                return true;
        return false;
    };
    std::ifstream smaps(proc + "/smaps");
    std::string line, path;
    while (std::getline(smaps, line)) {
        // A mapping's header: "start-end perms offset dev inode [path]".
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
            // Field names such as "AnonHugePages:" also begin with a hex digit; the dash before
            // the first space is what marks an address range.
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode;
            fields >> range >> perms >> offset >> dev >> inode;
            std::getline(fields >> std::ws, path);
            continue;
        }
        if (line.rfind("Rss:", 0) != 0)
            continue;
        // smaps counts in kB and stod stops at the unit, so "Rss: 2048 kB" gives 2.0.
        const double mb = std::stod(line.substr(4)) / 1024.0;
        // Bracketed names such as [heap] and [stack] are no files and count as anonymous. The
        // driver test must come before the ".so" test, since a path like libGLX.so.0 passes both.
        if (path.empty() || path[0] == '[')
            map.anonymousMB += mb;
        else if (path == exe)
            map.programMB += mb;
        else if (IsDriverLibrary(path))
            map.driverMB += mb;
        else if (isAsset(path))
            map.assetsMB += mb;
        else if (path.find(".so") != std::string::npos)
            map.librariesMB += mb;
        else
            map.otherFilesMB += mb;
    }
    return map;
}

} // namespace testing_support

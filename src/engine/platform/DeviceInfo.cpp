/*
 * Collects facts about the machine from system files, uname and SDL, with a fallback where a
 * source gives nothing. Read() loads the texts and passes them to the parsers, which work on plain
 * strings through the shared line splitter ForEachLine. Current() keeps the result of one Read()
 * for the rest of the run.
 */
#include "engine/platform/DeviceInfo.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <curl/curlver.h>
#endif

#include <fstream>
#include <sstream>

#include <sys/utsname.h>
#include <unistd.h>

namespace engine::platform {

namespace {

// A file that cannot be opened gives an empty text, which callers treat like a missing value. It
// reads to the end of the stream because files under /proc report a size of 0.
std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string_view TrimSpace(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Visits "name<sep>value" lines.
template <class Fn>
void ForEachLine(std::string_view text, char separator, Fn&& fn)
{
    while (!text.empty()) {
        const auto end = text.find('\n');
        // On a last line without a newline `end` is npos, and substr then takes all that is left.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto sep = line.find(separator);
        if (sep == std::string_view::npos)
            continue;
        // Only the first separator splits: "A=b=c" gives "A" and "b=c". A visitor that returns
        // true ends the walk.
        if (fn(TrimSpace(line.substr(0, sep)), TrimSpace(line.substr(sep + 1))))
            return;
    }
}

// os-release values may be quoted, with backslash escapes inside.
std::string Unquote(std::string_view value)
{
    // Values without a matching pair of quotes are returned unchanged.
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front())
        return std::string(value);
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        // Skips the backslash and keeps the character after it: "a\"b" in quotes becomes a"b. The
        // bound stops a backslash just before the closing quote from pulling that quote in.
        if (value[i] == '\\' && i + 2 < value.size())
            ++i;
        out += value[i];
    }
    return out;
}

std::string OneLine(std::string text)
{
    return std::string(TrimSpace(text));
}

} // namespace

std::string DeviceInfo::OsReleaseName(std::string_view osRelease)
{
    std::string pretty, name, version;
    ForEachLine(osRelease, '=', [&](std::string_view key, std::string_view value) {
        if (key == "PRETTY_NAME")
            pretty = Unquote(value);
        else if (key == "NAME")
            name = Unquote(value);
        else if (key == "VERSION")
            version = Unquote(value);
        // Reads on to the end, since the keys may come in any order; a repeated key keeps its last
        // value.
        return false;
    });
    if (!pretty.empty())
        return pretty;
    if (!name.empty() && !version.empty())
        return name + " " + version;
    return name;
}

std::string DeviceInfo::CpuModelName(std::string_view cpuInfo)
{
    std::string found;
    // Each name is searched through the whole text before the next is tried, so "model name" wins
    // even when a "Hardware" line comes earlier.
    for (const char* wanted : {"model name", "Processor", "Hardware"}) {
        ForEachLine(cpuInfo, ':', [&](std::string_view key, std::string_view value) {
            if (key != wanted || value.empty())
                return false;
            found = value;
            return true;
        });
        if (!found.empty())
            return found;
    }
    return found;
}

DeviceFacts DeviceInfo::Read()
{
    DeviceFacts facts;
    utsname uts {};
    const bool haveUname = ::uname(&uts) == 0;
    const std::string machine = haveUname ? uts.machine : "";

    const std::string vendor = OneLine(ReadFile("/sys/class/dmi/id/sys_vendor"));
    const std::string product = OneLine(ReadFile("/sys/class/dmi/id/product_name"));
    // Avoids naming the vendor twice: "Acme" with "Acme X1" stays "Acme X1", while "Acme" with
    // "X1" is joined.
    if (!product.empty())
        facts.model = vendor.empty() || product.starts_with(vendor) ? product : vendor + " " + product;
    else
        facts.model = machine;

    facts.operatingSystem = OsReleaseName(ReadFile("/etc/os-release"));
    if (facts.operatingSystem.empty())
        facts.operatingSystem = SDL_GetPlatform();
    if (haveUname) {
        facts.operatingSystem += ", ";
        facts.operatingSystem += uts.sysname;
        facts.operatingSystem += " ";
        facts.operatingSystem += uts.release;
    }

    char host[256] = {};
    // One byte less than the buffer, because a name that is cut short may come without its
    // terminating zero.
    if (::gethostname(host, sizeof host - 1) == 0)
        facts.name = host;

    facts.memoryMegabytes = SDL_GetSystemRAM();
    facts.processorCount = SDL_GetCPUCount();
    facts.processorType = CpuModelName(ReadFile("/proc/cpuinfo"));
    if (facts.processorType.empty())
        facts.processorType = machine;
    return facts;
}

const DeviceFacts& DeviceInfo::Current()
{
    // Initialised on the first call, and only once even when threads race for it.
    static const DeviceFacts facts = Read();
    return facts;
}

std::string DeviceInfo::LibraryVersions()
{
    SDL_version sdl {};
    SDL_GetVersion(&sdl);
    std::string text = "SDL " + std::to_string(sdl.major) + "." + std::to_string(sdl.minor) + "." +
                       std::to_string(sdl.patch);
    // The version built against: asking the library would load it, and it
    // loads only when the first request goes out.
#ifdef __EMSCRIPTEN__
    text += ", browser fetch";
#else
    // LIBCURL_VERSION is a string literal, so the compiler joins the two and no curl function is
    // called.
    text += ", libcurl " LIBCURL_VERSION;
#endif
    return text;
}

} // namespace engine::platform

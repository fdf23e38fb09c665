/*
 * Opens libcurl at run time and fills a table of function pointers for the transport. Get() runs
 * Load() once; Load() opens the library, binds each function by name and initialises curl, and any
 * failure is logged and gives null. The table is handed out only when every name was found.
 */
#include "engine/platform/CurlLibrary.h"

#include "engine/core/Log.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

namespace engine::platform {
namespace {

// libcurl's binary interface has kept this name since 2006.
constexpr const char* kLibraryName = "libcurl.so.4";

// Looks up one function and adds its name to `missing` on failure, so a single log line can list
// all the absent ones.
template <class Function>
bool Bind(void* library, const char* name, Function& function, std::string& missing)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        missing += missing.empty() ? name : std::string(", ") + name;
    return function != nullptr;
}

const CurlLibrary* Load()
{
    // RTLD_NOW resolves symbols here, so an unusable library fails at this point rather than in a
    // later call. RTLD_LOCAL keeps its names out of other libraries' look-ups.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        Log::Write(LogPriority::Error, std::string("[Http] Cannot load ") + kLibraryName + " (" + (why ? why : "?")
                                           + "); nothing can be sent");
        return nullptr;
    }
    // Static because callers keep the returned pointer.
    static CurlLibrary curl{};
    std::string missing;
    Bind(library, "curl_global_init", curl.global_init, missing);
    Bind(library, "curl_easy_init", curl.easy_init, missing);
    Bind(library, "curl_easy_setopt", curl.easy_setopt, missing);
    Bind(library, "curl_easy_getinfo", curl.easy_getinfo, missing);
    Bind(library, "curl_easy_cleanup", curl.easy_cleanup, missing);
    Bind(library, "curl_easy_strerror", curl.easy_strerror, missing);
    Bind(library, "curl_multi_init", curl.multi_init, missing);
    Bind(library, "curl_multi_add_handle", curl.multi_add_handle, missing);
    Bind(library, "curl_multi_remove_handle", curl.multi_remove_handle, missing);
    Bind(library, "curl_multi_perform", curl.multi_perform, missing);
    Bind(library, "curl_multi_info_read", curl.multi_info_read, missing);
    Bind(library, "curl_multi_cleanup", curl.multi_cleanup, missing);
    Bind(library, "curl_slist_append", curl.slist_append, missing);
    Bind(library, "curl_slist_free_all", curl.slist_free_all, missing);
    if (!missing.empty()) {
        Log::Write(LogPriority::Error, std::string("[Http] ") + kLibraryName + " lacks " + missing + "; nothing can be sent");
        dlclose(library);
        return nullptr;
    }
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Write(LogPriority::Error, "[Http] libcurl did not initialise; nothing can be sent");
        return nullptr;
    }
    return &curl;
}

} // namespace

const CurlLibrary* CurlLibrary::Get()
{
    static std::once_flag once;
    static const CurlLibrary* library = nullptr;
    // Concurrent first callers wait for the one load. A failure is remembered as null and not
    // tried again.
    std::call_once(once, [] { library = Load(); });
    return library;
}

} // namespace engine::platform

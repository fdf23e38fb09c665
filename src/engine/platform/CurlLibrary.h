// libcurl, opened the first time the game sends a request rather than at
// start-up: the library and the two dozen it pulls in would otherwise be
// loaded (and their symbols bound) before the first frame. Used only by the
// curl transport; the functions keep their curl names without the prefix.
#pragma once

#include <curl/curl.h>

namespace engine::platform {

struct CurlLibrary {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;

    // The library, loaded and initialised on the first call; null (logged
    // once) when it cannot be loaded. Kept until the program ends.
    [[nodiscard]] static const CurlLibrary* Get();
};

} // namespace engine::platform

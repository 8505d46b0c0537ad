#pragma once
#include <string>

#include <curl/curl.h>

namespace TamGameplay {

/// The HTTP client library, opened on the first request: a run that sends nothing does not load
/// it nor the dozens of libraries it links (TLS, compression, name lookup, directories).
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;

    /// The library, loaded and initialised once; null when it is missing or does not start, with
    /// the reason in error. Main thread only.
    static const CurlLibrary* Get(std::string& error);
};

}  // namespace TamGameplay

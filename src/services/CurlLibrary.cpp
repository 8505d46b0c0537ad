/*
 * Opens libcurl at run time, binds the functions the HTTP client uses and initialises the library.
 * All of this happens in one constructor, run by the first Get; the outcome is kept in an error
 * text, where empty means ready.
 */
#include "services/CurlLibrary.h"

#include "engine/base/SharedLibrary.h"

namespace TamGameplay {

namespace {
struct Loaded {
    // Two file names are offered because some systems ship only the GnuTLS build.
    Ink::SharedLibrary library{"libcurl.so.4", "libcurl-gnutls.so.4"};
    CurlLibrary api;
    std::string error;

    Loaded() {
        if (!library.IsOpen()) {
            error = "the HTTP client library (libcurl) is not installed: " + library.Error();
            return;
        }
        CurlLibrary& a = api;
        // The chain stops at the first function that cannot be bound, leaving the later pointers
        // null; Get therefore hands out the table only when error is empty.
        const bool bound = library.Bind(a.global_init, "curl_global_init") && library.Bind(a.easy_init, "curl_easy_init") &&
                           library.Bind(a.easy_cleanup, "curl_easy_cleanup") &&
                           library.Bind(a.easy_setopt, "curl_easy_setopt") &&
                           library.Bind(a.easy_getinfo, "curl_easy_getinfo") &&
                           library.Bind(a.easy_strerror, "curl_easy_strerror") &&
                           library.Bind(a.slist_append, "curl_slist_append") &&
                           library.Bind(a.slist_free_all, "curl_slist_free_all") &&
                           library.Bind(a.multi_init, "curl_multi_init") &&
                           library.Bind(a.multi_cleanup, "curl_multi_cleanup") &&
                           library.Bind(a.multi_add_handle, "curl_multi_add_handle") &&
                           library.Bind(a.multi_remove_handle, "curl_multi_remove_handle") &&
                           library.Bind(a.multi_perform, "curl_multi_perform") &&
                           library.Bind(a.multi_info_read, "curl_multi_info_read");
        if (!bound) {
            error = "the HTTP client library (libcurl) is too old: " + library.Error();
            return;
        }
        if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) error = "the HTTP client library (libcurl) did not start";
    }
};
}  // namespace

// Later calls repeat the first outcome, so a failed load is not retried. The caller's error is
// overwritten each time, with an empty text on success.
const CurlLibrary* CurlLibrary::Get(std::string& error) {
    // Never closed: handles may still be cleaned up by static destructors at exit.
    static const Loaded* s_loaded = new Loaded;
    error = s_loaded->error;
    return s_loaded->error.empty() ? &s_loaded->api : nullptr;
}

}  // namespace TamGameplay

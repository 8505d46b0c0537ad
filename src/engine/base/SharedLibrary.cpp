/*
 * Opens the first loadable library from a list of names and looks up functions in it, collecting
 * failure messages in m_error. In the browser build nothing opens and lookups return null.
 */
#include "engine/base/SharedLibrary.h"

#if defined(__EMSCRIPTEN__)
namespace Ink {
// The browser build links everything statically and never opens a library.
SharedLibrary::SharedLibrary(std::initializer_list<const char*>) : m_error("no shared libraries in this build") {}
SharedLibrary::~SharedLibrary() = default;
void* SharedLibrary::Find(const char*) { return nullptr; }
}  // namespace Ink
#else
#include <dlfcn.h>

namespace Ink {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        m_handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (m_handle) {
            m_error.clear();
            return;
        }
        // The message is copied at once, since the next dlopen may replace it.
        const char* why = dlerror();
        if (!m_error.empty()) m_error += "; ";
        m_error += why ? why : name;
    }
}

SharedLibrary::~SharedLibrary() {
    // Function pointers obtained through Bind must not be called after this.
    if (m_handle) dlclose(m_handle);
}

void* SharedLibrary::Find(const char* symbol) {
    if (!m_handle) return nullptr;
    void* address = dlsym(m_handle, symbol);
    // Only the first missing symbol is recorded.
    if (!address && m_error.empty()) m_error = std::string("the library has no function ") + symbol;
    return address;
}

}  // namespace Ink
#endif

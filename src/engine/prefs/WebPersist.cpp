/*
 * Calls an external C function in Emscripten builds and compiles to an empty body elsewhere.
 */
#include "engine/prefs/WebPersist.h"

#if defined(__EMSCRIPTEN__)
extern "C" void ink_web_persist();
#endif

namespace Ink {

void WebPersist::Request() {
#if defined(__EMSCRIPTEN__)
    ink_web_persist();
#endif
}

}  // namespace Ink

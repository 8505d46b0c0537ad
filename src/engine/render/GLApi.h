#pragma once
// The GL entry points: libepoxy's loader on the desktop (OpenGL 3.3 core), the browser's WebGL 2
// through Emscripten's OpenGL ES 3.0 headers (internal to the render library).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#define INK_GLES 1
#else
#include <epoxy/gl.h>
#define INK_GLES 0
#endif

// Built-in LeakSanitizer suppressions of this test binary (read by the sanitizer at exit; unused
// otherwise). Same list as lsan.supp: SDL's X11 driver opens libdbus and never shuts it down.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

/*
 * Handles a failed check, either by stopping the process or by logging it and letting the caller
 * carry on.
 */
#include "engine/base/Check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"

namespace Ink::CheckDetail {

void Fail(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", file, line, condition, message);
    std::abort();
}

void Report(const char* condition, const char* message, const char* file, int line, bool& reported) {
    if (reported) return;
    // Set in the caller's own flag, so a check failing repeatedly logs one line.
    reported = true;
    Log::Error(std::string(message) + " (" + condition + " is false at " + file + ":" + std::to_string(line) +
               "; later failures here are not logged)");
}

}  // namespace Ink::CheckDetail

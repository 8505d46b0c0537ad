#pragma once
// Survivable misuse, the middle tier of errors: a debug build stops at the faulty call; a release
// build logs the message (say how to fix the call) once per call site and returns safely.
//
//   INK_CHECK_OR_RETURN(index < Count(), "Get: index out of range; check Count()", T{});
//   INK_CHECK_OR_RETURN(IsValid(id), "SetMass: stale id; check IsValid first");  // void function

namespace Ink::CheckDetail {
/// Debug builds: prints the failed check and aborts.
[[noreturn]] void Fail(const char* condition, const char* message, const char* file, int line);
/// Release builds: logs the failed check as an error the first time this call site fails.
void Report(const char* condition, const char* message, const char* file, int line, bool& reported);
}  // namespace Ink::CheckDetail

#ifdef NDEBUG
#define INK_CHECK_FAILED_(condition, message)                                                          \
    do {                                                                                               \
        static bool s_inkCheckReported = false;                                                        \
        ::Ink::CheckDetail::Report(condition, message, __FILE__, __LINE__, s_inkCheckReported);        \
    } while (false)
#else
#define INK_CHECK_FAILED_(condition, message) ::Ink::CheckDetail::Fail(condition, message, __FILE__, __LINE__)
#endif

/// Returns from the calling function (with the value after the message, if any) when condition
/// is false; see the top of this file.
#define INK_CHECK_OR_RETURN(condition, message, ...) \
    do {                                             \
        if (!(condition)) [[unlikely]] {             \
            INK_CHECK_FAILED_(#condition, message);  \
            return __VA_ARGS__;                      \
        }                                            \
    } while (false)

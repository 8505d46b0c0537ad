/*
 * Passes test outcomes on to the delegate, if one is set. The overloads taking a source location
 * unpack it and call the ones taking names, so the null check sits in one place per outcome.
 */
#include "devtools/TamUnitTestCallback.h"

namespace TamCore::UnitTest {

// The header's default argument is evaluated at the call site, so caller describes the test and
// not this method.
void TamUnitTestCallback::Success(const std::source_location& caller) {
    Success(caller.function_name(), caller.file_name(), static_cast<int>(caller.line()));
}

void TamUnitTestCallback::Success(const std::string& callerName, const std::string& callerPath, int callerLineNumber) {
    if (m_delegate) m_delegate->OnSuccess(callerName, callerPath, callerLineNumber);
}

void TamUnitTestCallback::Failed(const std::source_location& caller) {
    Failed(caller.function_name(), caller.file_name(), static_cast<int>(caller.line()));
}

void TamUnitTestCallback::Failed(const std::string& callerName, const std::string& callerPath, int callerLineNumber) {
    if (m_delegate) m_delegate->OnFailure(callerName, callerPath, callerLineNumber);
}

}  // namespace TamCore::UnitTest

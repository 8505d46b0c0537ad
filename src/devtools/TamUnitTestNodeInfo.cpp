/*
 * Holds one test's identity and outcome, and acts as the receiver of that test's report. Invoke
 * hands m_callback to the test body, and the report comes back through OnSuccess or OnFailure, now
 * or frames later. Both end in Finish, which sets the result and the finished flag together, and
 * that flag then silences whatever is reported afterwards.
 */
#include "devtools/TamUnitTestNodeInfo.h"

#include "engine/base/Log.h"

namespace TamCore::UnitTest {

TamUnitTestNodeInfo::TamUnitTestNodeInfo(const TamUnitTestEntry& entry)
    : m_priotity(entry.attribute.Priority()),
      m_groupName(entry.attribute.GroupName()),
      m_testName(entry.attribute.TestName()),
      m_className(entry.className),
      m_methodName(entry.methodName),
      m_methodInfo(entry.method),
      m_unitTestType(entry.attribute.TestType()) {
    m_callback.Initialise(this);
}

// A copy reports to itself, never to the node it was copied from.
TamUnitTestNodeInfo::TamUnitTestNodeInfo(const TamUnitTestNodeInfo& other) : TamUnitTestCallback::IDelegate(other) {
    *this = other;
}

// m_callback is bound to this object instead of being copied. Sorting nodes or growing a vector
// goes through here, so a node still receives its own report after it has moved.
TamUnitTestNodeInfo& TamUnitTestNodeInfo::operator=(const TamUnitTestNodeInfo& other) {
    m_priotity = other.m_priotity;
    m_groupName = other.m_groupName;
    m_testName = other.m_testName;
    m_className = other.m_className;
    m_methodName = other.m_methodName;
    m_outputCallback = other.m_outputCallback;
    m_onFinishedCallback = other.m_onFinishedCallback;
    m_methodInfo = other.m_methodInfo;
    m_unitTestType = other.m_unitTestType;
    m_callback.Initialise(this);
    return *this;
}

void TamUnitTestNodeInfo::Invoke() {
    // With a null method nothing is reported, and the node stays unfinished until Finish is called
    // from outside.
    if (m_methodInfo) m_methodInfo(m_callback);
}

void TamUnitTestNodeInfo::Finish(bool passed) {
    // After a timeout has recorded false, a late OnSuccess stops here and the result stays false.
    if (m_onFinishedCallback) return;
    m_outputCallback = passed;
    m_onFinishedCallback = true;
}

void TamUnitTestNodeInfo::OnSuccess(const std::string& callerName, const std::string& callerPath, int callerLineNumber) {
    // The flag must be tested before Finish sets it, or the line would not be logged.
    if (!m_onFinishedCallback)
        Ink::Log::Debug("Unit test passed: " + DisplayName() + " (" + callerName + ", " + callerPath + ":" +
                        std::to_string(callerLineNumber) + ")");
    Finish(true);
}

void TamUnitTestNodeInfo::OnFailure(const std::string& callerName, const std::string& callerPath, int callerLineNumber) {
    if (!m_onFinishedCallback)
        Ink::Log::Warning("Unit test failed: " + DisplayName() + " (" + callerName + ", " + callerPath + ":" +
                          std::to_string(callerLineNumber) + ")");
    Finish(false);
}

}  // namespace TamCore::UnitTest

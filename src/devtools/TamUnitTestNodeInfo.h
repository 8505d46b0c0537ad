#pragma once
#include <cstdint>
#include <string>

#include "devtools/TamUnitTestCallback.h"
#include "devtools/TamUnitTestRegistry.h"
#include "devtools/UnitTestType.h"

namespace TamCore::UnitTest {

/// One discovered test with its outcome. The runner's delegate fills the result and finished
/// flags; the first report wins, so a late report after a timeout cannot turn it into a pass.
class TamUnitTestNodeInfo : public TamUnitTestCallback::IDelegate {
public:
    explicit TamUnitTestNodeInfo(const TamUnitTestEntry& entry);
    TamUnitTestNodeInfo(const TamUnitTestNodeInfo& other);
    TamUnitTestNodeInfo& operator=(const TamUnitTestNodeInfo& other);

    int32_t Priority() const { return m_priotity; }
    const std::string& GroupName() const { return m_groupName; }
    const std::string& TestName() const { return m_testName; }
    const std::string& ClassName() const { return m_className; }
    const std::string& MethodName() const { return m_methodName; }
    UnitTestType TestType() const { return m_unitTestType; }
    bool OutputCallback() const { return m_outputCallback; }
    bool OnFinishedCallback() const { return m_onFinishedCallback; }
    /// "Group / Test" for messages.
    std::string DisplayName() const { return m_groupName + " / " + m_testName; }

    /// Runs the test body with this node's callback (which reports to this node).
    void Invoke();
    /// Records the outcome unless one was recorded already.
    void Finish(bool passed);

    void OnSuccess(const std::string& callerName, const std::string& callerPath, int callerLineNumber) override;
    void OnFailure(const std::string& callerName, const std::string& callerPath, int callerLineNumber) override;

private:
    int32_t m_priotity = 0;
    std::string m_groupName;
    std::string m_testName;
    std::string m_className;
    std::string m_methodName;
    bool m_outputCallback = false;
    bool m_onFinishedCallback = false;
    TamUnitTestCallback m_callback;
    TamUnitTestMethod m_methodInfo = nullptr;
    UnitTestType m_unitTestType = UnitTestType::EDIT_MODE;
};

}  // namespace TamCore::UnitTest

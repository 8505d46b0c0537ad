#pragma once
#include <source_location>
#include <string>

namespace TamCore::UnitTest {

/// The object a test reports its outcome through; forwards to the delegate the runner set.
class TamUnitTestCallback {
public:
    /// Receives a test's outcome with the reporting caller's member name, source file and line.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void OnSuccess(const std::string& callerName, const std::string& callerPath, int callerLineNumber) = 0;
        virtual void OnFailure(const std::string& callerName, const std::string& callerPath, int callerLineNumber) = 0;
    };

    /// The delegate must outlive this callback, or be replaced first; none makes reports do nothing.
    void Initialise(IDelegate* del) { m_delegate = del; }
    /// The test passed, reported from the calling function, file and line.
    void Success(const std::source_location& caller = std::source_location::current());
    /// The test passed, with the caller named by hand.
    void Success(const std::string& callerName, const std::string& callerPath = {}, int callerLineNumber = 0);
    /// The test failed, reported from the calling function, file and line.
    void Failed(const std::source_location& caller = std::source_location::current());
    /// The test failed, with the caller named by hand.
    void Failed(const std::string& callerName, const std::string& callerPath = {}, int callerLineNumber = 0);

private:
    IDelegate* m_delegate = nullptr;
};

}  // namespace TamCore::UnitTest
